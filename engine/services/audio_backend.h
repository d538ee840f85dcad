#pragma once

// What the audio engine asks of a backend. Sound ids are never 0; 0 means
// nothing is playing.

#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    enum class Kind { Preload, Play, Stop, StopAll, Unload };
    Kind kind = Kind::Play;
    std::string path;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    unsigned soundId = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool preload(const std::string& path) = 0;
    virtual unsigned play(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stop(unsigned soundId) = 0;
    virtual void stopAll() = 0;
    virtual void unload(const std::string& path) = 0;
    // Only the silent backend keeps a record.
    virtual std::vector<AudioCall> recorded() const { return {}; }
    virtual void clearRecord() {}
    virtual bool isSilent() const = 0;
};

}  // namespace engine
