#pragma once

// A board draws over a thousand small pictures out of the atlas, each
// stretched to the board's cell size. The software renderer fills each one
// triangle by triangle, scaling and blending every pixel, every frame. The
// frame target instead draws such a picture once, unblended, into a texture
// of its drawn size (moved by whole pixels, so the renderer picks the same
// texels) and afterwards copies that texture unscaled, which goes through
// the renderer's fast blend and skips what is fully opaque or clear. This
// file keeps those copies, keyed by the texture and the quad's corners
// relative to the copy's origin (pixels and texture coordinates, compared
// exactly: a picture that moves by a fraction of a pixel is another copy).
//
// A copy is made only when the same quad was drawn on an earlier frame, so
// a zoom in progress never pays for copies it will not reuse; a copy no
// frame has drawn lately (the size before a zoom) is dropped, and the copies
// together stay under a memory bound.

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include <SDL.h>

#include "engine/scene/render_context.h"
#include "engine/render/internal/sdl_handles.h"

namespace engine {

struct ScaledPictureKey {
    uint64_t texture = 0;            // Texture::serial(): addresses are reused
    std::array<Vertex, 4> corners{};  // screen pixels from the copy's origin, uv
    int width = 0;                   // of the copy, in pixels
    int height = 0;

    bool operator==(const ScaledPictureKey& other) const;
};

class ScaledPictureCache {
public:
    // A zoomed-in board's pictures with room to spare.
    static constexpr std::size_t kDefaultByteBound = 16u << 20;
    explicit ScaledPictureCache(std::size_t byteBound = kDefaultByteBound) : byteBound_(byteBound) {}

    enum class Verdict {
        Draw,  // draw the quad as usual (first sight, no room, refused)
        Make,  // make the copy now and hand it over with keep()
        Copy,  // copy `copy` instead of drawing
    };
    struct Answer {
        Verdict verdict = Verdict::Draw;
        SDL_Texture* copy = nullptr;
    };
    Answer find(const ScaledPictureKey& key, unsigned frame);
    // After Make: the copy, or null when it could not be made (not asked again).
    void keep(const ScaledPictureKey& key, sdl::TexturePtr copy);
    // Drops copies no frame has drawn lately.
    void age(unsigned frame);
    // Drops everything (before the renderer goes).
    void clear();

    std::size_t copies() const { return copies_; }
    std::size_t bytes() const { return bytes_; }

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
