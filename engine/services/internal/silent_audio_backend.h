/*
 * An audio backend that puts its requests into one mutex-guarded list instead of sending them to a
 * device.
 */
#pragma once

// Plays nothing and remembers every call, for headless runs and tests.

#include <mutex>

#include "engine/services/audio_backend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    bool preload(const std::string& path) override;
    unsigned play(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stop(unsigned soundId) override;
    void stopAll() override;
    void unload(const std::string& path) override;
    std::vector<AudioCall> recorded() const override;
    void clearRecord() override;
    bool isSilent() const override { return true; }

private:
    void add(AudioCall call);

    // Guards calls_ and nextId_; mutable so that the const recorded can lock it.
    mutable std::mutex mutex_;
    // Grows until clearRecord empties it; the ids carry on from where they were.
    std::vector<AudioCall> calls_;
    unsigned nextId_ = 1;
};

}  // namespace engine
