/*
 * Turns each request into an AudioCall appended to one list, which recorded copies out and
 * clearRecord empties. A single mutex guards both the list and the id counter.
 */
#include "engine/services/internal/silent_audio_backend.h"

namespace engine {

void SilentAudioBackend::add(AudioCall call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(call));
}

bool SilentAudioBackend::preload(const std::string& path) {
    AudioCall call;
    call.kind = AudioCall::Kind::Preload;
    call.path = path;
    add(std::move(call));
    return true;
}

unsigned SilentAudioBackend::play(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Locks here instead of going through add, so that taking the id and appending the call are
    // one step; calling add with the lock held would deadlock.
    std::lock_guard<std::mutex> lock(mutex_);
    AudioCall call{AudioCall::Kind::Play, path, loop, pitch, pan, gain, nextId_++};
    // The counter wraps past its maximum to 0, which is skipped so that no sound gets id 0.
    if (nextId_ == 0) nextId_ = 1;
    calls_.push_back(call);
    return call.soundId;
}

void SilentAudioBackend::stop(unsigned soundId) {
    AudioCall call;
    call.kind = AudioCall::Kind::Stop;
    call.soundId = soundId;
    add(std::move(call));
}

void SilentAudioBackend::stopAll() {
    AudioCall call;
    call.kind = AudioCall::Kind::StopAll;
    add(std::move(call));
}

void SilentAudioBackend::unload(const std::string& path) {
    AudioCall call;
    call.kind = AudioCall::Kind::Unload;
    call.path = path;
    add(std::move(call));
}

std::vector<AudioCall> SilentAudioBackend::recorded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void SilentAudioBackend::clearRecord() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

}  // namespace engine
