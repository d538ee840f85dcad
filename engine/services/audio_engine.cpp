/*
 * Forwards sound effect calls to a single backend, which the constructor sets to a silent one so
 * that there is a backend from the start. Opening the device swaps in the mixer, and end() swaps
 * silence back; each swap destroys the backend it replaces.
 */
#include "engine/services/audio_engine.h"

#include "engine/base/log.h"
#include "engine/services/internal/mixer_audio_backend.h"
#include "engine/services/internal/silent_audio_backend.h"

namespace engine {

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::useSilentBackend() { backend_ = std::make_unique<SilentAudioBackend>(); }

bool AudioEngine::openDeviceBackend() {
    // An open device is kept, so calling this again does not reopen it.
    if (!backend_->isSilent()) return true;
    std::unique_ptr<AudioBackend> mixer = MixerAudioBackend::open();
    if (!mixer) {
        logTagged("audio", "sound effects are silent");
        useSilentBackend();
        return false;
    }
    backend_ = std::move(mixer);
    return true;
}

bool AudioEngine::isSilent() const { return backend_->isSilent(); }

bool AudioEngine::preloadEffect(const std::string& path) {
    if (path.empty()) return false;
    return backend_->preload(path);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // An empty path never reaches the backend, so it leaves no record and returns 0, the id for
    // nothing playing.
    if (path.empty()) return 0;
    return backend_->play(path, loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned soundId) { backend_->stop(soundId); }

void AudioEngine::stopAllEffects() { backend_->stopAll(); }

void AudioEngine::unloadEffect(const std::string& path) { backend_->unload(path); }

// Keeps the order of the calls; a backend without a record gives an empty list.
std::vector<AudioCall> AudioEngine::recordedPlays() const {
    std::vector<AudioCall> plays;
    for (const AudioCall& call : backend_->recorded())
        if (call.kind == AudioCall::Kind::Play) plays.push_back(call);
    return plays;
}

std::vector<AudioCall> AudioEngine::recordedCalls() const { return backend_->recorded(); }

void AudioEngine::clearRecord() { backend_->clearRecord(); }

void AudioEngine::end() {
    backend_ = std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
