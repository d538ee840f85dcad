#pragma once

// Large upright pictures (a background stretched over the screen) are the
// costliest thing a software frame draws: the renderer scales every pixel
// of them every frame. The frame target draws such a picture once into a
// texture of the screen's size and afterwards copies that texture one to
// one. This file keeps those textures: what was drawn (texture, corners,
// clip and screen size, compared exactly, so a picture that moves or fades
// is simply drawn again) and what came of it.
//
// A picture is kept only after it has been drawn the same way twice in a
// row, so an animated one never pays for a texture it cannot reuse, and a
// kept texture that no frame has drawn for a while is dropped.

#include <array>
#include <vector>

#include <SDL.h>

#include "engine/scene/render_context.h"
#include "engine/render/internal/sdl_handles.h"

namespace engine {

class Texture;

struct CoverKey {
    const Texture* texture = nullptr;
    std::array<Vertex, 4> corners{};
    std::array<int, 6> indices{};
    SDL_Rect clip{};
    int screenWidth = 0;
    int screenHeight = 0;

    bool operator==(const CoverKey& other) const;
};

class CoverCache {
public:
    enum class Status {
        Seen,     // drawn once; the next identical draw makes its texture
        Ready,    // `texture` holds the picture inside `box`
        Refused,  // not an opaque rectangle once drawn: always drawn directly
    };
    struct Entry {
        CoverKey key;
        Status status = Status::Seen;
        sdl::TexturePtr texture;
        SDL_Rect box{};
        unsigned firstFrame = 0;
        unsigned lastFrame = 0;
    };

    // The entry for the key, made (as Seen) when there is none.
    Entry& lookUp(const CoverKey& key, unsigned frame);
    // Drops entries no frame has used lately.
    void age(unsigned frame);
    // Drops everything (before the renderer goes).
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
