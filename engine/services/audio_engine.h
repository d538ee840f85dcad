#pragma once

// The simple audio engine of the game's sound effects. It starts silent; the
// host switches to SDL_mixer when it has a real audio device, and stays
// silent (saying why, once) when the mixer cannot open. The silent backend
// records every call, which is how tests hear what the game played.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/services/audio_backend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine& instance();

    void useSilentBackend();
    // Plays through SDL_mixer on the audio device; false (and silent, with
    // one log line saying why) when it cannot open.
    bool openDeviceBackend();
    bool isSilent() const;

    // `path` is an asset name ("sounds/short-click.ogg") or an absolute path.
    bool preloadEffect(const std::string& path);
    // The id of the playing sound; 0 when nothing plays. Pan runs from -1
    // (left) to 1 (right), gain from 0 to 1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned soundId);
    void stopAllEffects();
    void unloadEffect(const std::string& path);

    // The silent backend's record: the plays only, or every call.
    std::vector<AudioCall> recordedPlays() const;
    std::vector<AudioCall> recordedCalls() const;
    void clearRecord();

    // Closes the audio device; the engine is silent afterwards.
    void end();

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
