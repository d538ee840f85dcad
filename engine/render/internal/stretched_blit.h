#pragma once

// A stretched picture drawn straight into the frame's pixels. SDL's software
// renderer draws an upright textured quad as a stretched copy, and a flipped
// or tinted one by way of a temporary surface made, stretched, mirrored and
// blended anew for every call: a board being zoomed (every picture at a new
// size, so no scaled copy to reuse) spent most of its frame there. This
// draws the same quad in one pass, picking the texels the renderer picks
// (the same 16.16 steps from the same truncated rectangles) and blending
// them with the renderer's own integer arithmetic, so the frame is the same
// to the bit.

#include <optional>

#include <SDL.h>

#include "engine/render/texture.h"

namespace engine {

// A quad as the renderer reads it: truncated rectangles of frame pixels and
// of texels, mirrored along either axis, and how its texels are mixed in.
struct StretchedQuad {
    int x = 0, y = 0, w = 0, h = 0;      // frame pixels, rows downwards
    int sx = 0, sy = 0, sw = 0, sh = 0;  // texels
    bool mirrorX = false, mirrorY = false;
    bool blend = true;
    SDL_Color tint{255, 255, 255, 255};
};

// `corners` are the quad's four vertices in renderer pixels (rows
// downwards), an upright rectangle of one colour with its texture laid
// straight over it, and `indices` its two triangles; `blend` is false for a quad whose pixels are all opaque,
// drawn as the renderer draws it with blending off; `clip` is the rectangle
// in force and `frameW` x `frameH` the frame's size. Nothing when the
// renderer would not draw the quad as a plain stretched copy inside the clip
// (triangles split along the other diagonal, which it fills one by one; a
// source of no whole texel or beyond the texture; a picture at its own size;
// a rectangle reaching out of the clip): draw it as usual then.
std::optional<StretchedQuad> stretchedQuadOf(const Texture& texture, const SDL_Vertex corners[4],
                                             const int indices[6], bool blend, const SDL_Rect& clip, int frameW,
                                             int frameH);

// The same for the renderer's stretched copy of `source` (texels, mirrored
// as asked) into `dest` (frame pixels), as a quad cut to the clip is drawn.
std::optional<StretchedQuad> stretchedCopyOf(const Texture& texture, const SDL_Rect& source, const SDL_FRect& dest,
                                             bool mirrorX, bool mirrorY, SDL_Color tint, bool blend,
                                             const SDL_Rect& clip, int frameW, int frameH);

// Draws it into `frame`, a surface of kFramePixelFormat (or the same without
// alpha) that needs no lock.
void blitStretched(const Texture& texture, const StretchedQuad& quad, SDL_Surface* frame);

}  // namespace engine
