#pragma once

// A board draws over a thousand small pictures out of the atlas, each
// stretched to the board's cell size. The software renderer scales and
// blends every one of them in a single slow pass each frame; copied at their
// own size instead, they go through its fast blend, which also skips what
// is fully opaque or fully clear. This file keeps such copies: a picture's
// texels scaled to the pixel size it is drawn at, exactly as the renderer's
// nearest-texel scaling picks them, so copying one changes no pixel.
//
// A copy is made only when the same picture has been drawn at the same size
// on an earlier frame, so a zoom in progress never pays for copies it will
// not reuse; a copy no frame has drawn lately (the size before a zoom) is
// dropped, and the copies together stay under a memory bound.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/sdl_handles.h"

namespace engine {

class Texture;

struct ScaledPictureKey {
    uint64_t texture = 0;  // Texture::serial(): addresses are reused
    SDL_Rect source{};     // texels, rows from the top
    int width = 0;         // the size drawn at, in pixels
    int height = 0;
    bool flipX = false;
    bool flipY = false;

    bool operator==(const ScaledPictureKey& other) const;
};

class ScaledPictureCache {
public:
    // Sized to hold a zoomed board's pictures with room to spare.
    static constexpr std::size_t kDefaultByteBound = 16u << 20;
    explicit ScaledPictureCache(std::size_t byteBound = kDefaultByteBound) : byteBound_(byteBound) {}

    // The scaled copy for `renderer`; null while it is not worth one (first
    // sight, no room left, a renderer that refuses it): the caller then
    // draws the picture as usual.
    SDL_Texture* find(SDL_Renderer* renderer, const Texture& texture, const ScaledPictureKey& key, unsigned frame);
    // Drops copies no frame has drawn lately.
    void age(unsigned frame);
    // Drops everything (before the renderer goes).
    void clear();

    std::size_t copies() const { return copies_; }
    std::size_t bytes() const { return bytes_; }

    // RGBA, rows from the top: the source rectangle scaled to the key's size
    // by the renderer's nearest-texel rule, mirrored as the key says.
    static std::vector<uint8_t> scale(const Texture& texture, const ScaledPictureKey& key);

private:
    struct KeyHash {
        std::size_t operator()(const ScaledPictureKey& key) const;
    };
    struct Entry {
        sdl::TexturePtr copy;
        bool refused = false;
        unsigned firstFrame = 0;
        unsigned lastFrame = 0;
    };

    std::unordered_map<ScaledPictureKey, Entry, KeyHash> entries_;
    std::size_t byteBound_;
    std::size_t bytes_ = 0;
    std::size_t copies_ = 0;
};

}  // namespace engine
