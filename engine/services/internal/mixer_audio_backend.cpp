#include "engine/services/internal/mixer_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"
#include "engine/services/file_utils.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
constexpr int kChannels = 16;

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logTagged(kTag, std::string("no audio device: ") + SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        logTagged(kTag, std::string("no OGG decoder: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logTagged(kTag, std::string("cannot open audio: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // At exit the host may have shut SDL down already; the device is gone
    // then and only the samples are left to free.
    const bool deviceOpen = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (deviceOpen) Mix_HaltChannel(-1);
    chunks_.clear();
    if (!deviceOpen) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second.get();
    const std::string fullPath = FileUtils::instance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logTagged(kTag, "no sound file " + path);
        return nullptr;
    }
    // The stream stays ours: SDL_mixer 2.6 leaves it open when it cannot
    // make out the format, so handing it over would leak it on every
    // undecodable file. The chunk is decoded whole and needs it no longer.
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(SDL_RWFromFile(fullPath.c_str(), "rb"), SDL_RWclose);
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file.get(), 0) : nullptr;
    if (!chunk) {
        logTagged(kTag, "cannot decode " + fullPath + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[path].reset(chunk);
    return chunk;
}

bool MixerAudioBackend::preload(const std::string& path) { return chunkFor(path) != nullptr; }

unsigned MixerAudioBackend::play(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // SDL_mixer has no pitch control; effects play at their recorded pitch,
    // which is all the game asks for (it always passes 1.0).
    (void)pitch;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        logTagged(kTag, std::string("no free channel for ") + path);
        return 0;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
    // Channels are reused; full volume on both sides also clears an earlier pan.
    Mix_SetPanning(channel, left, right);
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    if (static_cast<size_t>(channel) >= channelIds_.size()) channelIds_.resize(static_cast<size_t>(channel) + 1, 0);
    channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudioBackend::stop(unsigned soundId) {
    if (soundId == 0) return;
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (channelIds_[channel] != soundId) continue;
        if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
        channelIds_[channel] = 0;
    }
}

void MixerAudioBackend::stopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0);
}

void MixerAudioBackend::unload(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    // A chunk must not be freed while a channel still reads it.
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (Mix_GetChunk(static_cast<int>(channel)) == it->second.get() && Mix_Playing(static_cast<int>(channel))) {
            Mix_HaltChannel(static_cast<int>(channel));
            channelIds_[channel] = 0;
        }
    }
    chunks_.erase(it);
}

}  // namespace engine
