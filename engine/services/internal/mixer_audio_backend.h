#pragma once

// Sound effects through SDL_mixer. `open` fails (with one log line) when the
// audio device or the mixer cannot start; the engine then stays silent.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Null when audio cannot open.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    bool preload(const std::string& path) override;
    unsigned play(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stop(unsigned soundId) override;
    void stopAll() override;
    void unload(const std::string& path) override;
    bool isSilent() const override { return false; }

private:
    MixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    // The sound id last started on each channel.
    std::vector<unsigned> channelIds_;
    unsigned nextId_ = 1;
};

}  // namespace engine
