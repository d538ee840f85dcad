#pragma once

// Owning handles for SDL objects. Internal to the drawing backend and the
// drawable nodes: game code never sees SDL types.

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine::sdl {
}  // namespace engine::sdl

namespace engine {
// The pixel layout of frames and of the renderer's texture copies. SDL's
// software renderer has fast blending and stretching routines for this
// layout and falls back to a per-pixel generic one for byte-order RGBA,
// which made every blended picture several times dearer.
inline constexpr Uint32 kFramePixelFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace engine

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

}  // namespace engine::sdl
