#include "engine/render/internal/stretched_blit.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

// How the renderer would mix a texel into the frame.
enum class Mix {
    Copy,         // blending off, no tint
    CopyTinted,   // blending off, each channel scaled by the tint
    BlendMirror,  // a mirrored quad without tint: the renderer's per-pixel alpha blitter
    BlendPlain,   // any other quad without tint: the renderer's generic blitter
    Blend,        // a tinted quad: the same
};

inline uint32_t pack(unsigned a, unsigned r, unsigned g, unsigned b) { return a << 24 | r << 16 | g << 8 | b; }

// A texel (RGBA bytes) over the frame pixel (ARGB).
template <Mix mix>
inline uint32_t mixTexel(const uint8_t* t, uint32_t dst, SDL_Color tint) {
    unsigned r = t[0], g = t[1], b = t[2], a = t[3];
    if constexpr (mix == Mix::Copy) {
        return pack(a, r, g, b);
    } else if constexpr (mix == Mix::CopyTinted) {
        return pack(a, r * tint.r / 255, g * tint.g / 255, b * tint.b / 255);
    } else if constexpr (mix == Mix::BlendMirror) {
        // Both terms shifted by 8 rather than divided by 255, the source's
        // alpha standing for a full one.
        if (a == 0) return dst;
        if (a == 255) return pack(a, r, g, b);
        const unsigned keep = 255 - a;
        const auto part = [a, keep](unsigned s, unsigned d) { return ((s * a) >> 8) + ((d * keep) >> 8); };
        return pack(part(255, dst >> 24), part(r, (dst >> 16) & 255), part(g, (dst >> 8) & 255), part(b, dst & 255));
    } else {
        // Tinted, made see-through by the tint's alpha, premultiplied, then
        // laid over: each step divided by 255 in integers. Without a tint
        // the first step changes nothing.
        if constexpr (mix == Mix::Blend) {
            r = r * tint.r / 255;
            g = g * tint.g / 255;
            b = b * tint.b / 255;
            a = a * tint.a / 255;
        }
        if (a == 0) return dst;
        if (a == 255) return pack(a, r, g, b);
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
        const unsigned keep = 255 - a;
        return pack(a + keep * (dst >> 24) / 255, r + keep * ((dst >> 16) & 255) / 255,
                    g + keep * ((dst >> 8) & 255) / 255, b + keep * (dst & 255) / 255);
    }
}

// The texel of each pixel along one axis: the renderer's nearest stretch
// starts half a step in and steps in 16.16 fixed point; a mirrored axis
// takes the stretched row or column from the far end.
void pickAlong(int from, int texels, int pixels, bool mirrored, std::vector<int>& picks) {
    const uint32_t step = (static_cast<uint32_t>(texels) << 16) / static_cast<uint32_t>(pixels);
    picks.resize(static_cast<size_t>(pixels));
    for (int i = 0; i < pixels; ++i) {
        const uint32_t k = static_cast<uint32_t>(mirrored ? pixels - 1 - i : i);
        picks[static_cast<size_t>(i)] = from + static_cast<int>((step / 2 + k * step) >> 16);
    }
}

template <Mix mix>
void run(const Texture& texture, const StretchedQuad& s, SDL_Surface* frame) {
    const SDL_Color tint = s.tint;
    // Reused: a zoomed board draws a thousand of these a frame.
    thread_local std::vector<int> columns, rows;
    pickAlong(s.sx, s.sw, s.w, s.mirrorX, columns);
    pickAlong(s.sy, s.sh, s.h, s.mirrorY, rows);
    const uint8_t* texels = texture.pixels().data();
    const size_t texelRow = static_cast<size_t>(texture.getPixelsWide()) * 4;
    auto* pixels = static_cast<uint8_t*>(frame->pixels);
    for (int j = 0; j < s.h; ++j) {
        const uint8_t* source = texels + static_cast<size_t>(rows[static_cast<size_t>(j)]) * texelRow;
        auto* out = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(s.y + j) * frame->pitch) + s.x;
        for (int i = 0; i < s.w; ++i) {
            out[i] = mixTexel<mix>(source + static_cast<size_t>(columns[static_cast<size_t>(i)]) * 4, out[i], tint);
        }
    }
}

// Whether the two triangles share exactly the edge between corners a and b.
bool splitAlong(const int indices[6], int a, int b) {
    int shared = 0;
    bool ends = true;
    for (int i = 0; i < 3; ++i) {
        for (int j = 3; j < 6; ++j) {
            if (indices[i] != indices[j]) continue;
            ++shared;
            ends = ends && (indices[i] == a || indices[i] == b);
        }
    }
    return shared == 2 && ends;
}

}  // namespace

std::optional<StretchedQuad> stretchedQuadOf(const Texture& texture, const SDL_Vertex corners[4],
                                             const int indices[6], bool blend, const SDL_Rect& clip, int frameW,
                                             int frameH) {
    // The renderer's reading of the quad: the corner with the least x and y,
    // the one with the most, the destination from the first's position and
    // the float difference, the source from truncated texel coordinates.
    int first = 0, last = 0;
    for (int i = 1; i < 4; ++i) {
        if (corners[i].position.x <= corners[first].position.x && corners[i].position.y <= corners[first].position.y) {
            first = i;
        }
        if (corners[i].position.x >= corners[last].position.x && corners[i].position.y >= corners[last].position.y) {
            last = i;
        }
    }
    // Only triangles meeting along that diagonal become a stretched copy
    // (a quad mirrored along one axis has the other).
    if (first == last || !splitAlong(indices, first, last)) return std::nullopt;
    const SDL_Vertex& a = corners[first];
    const SDL_Vertex& b = corners[last];
    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    SDL_Rect source;
    source.x = static_cast<int>(a.tex_coord.x * static_cast<float>(texW));
    source.y = static_cast<int>(a.tex_coord.y * static_cast<float>(texH));
    source.w = static_cast<int>(b.tex_coord.x * static_cast<float>(texW) - static_cast<float>(source.x));
    source.h = static_cast<int>(b.tex_coord.y * static_cast<float>(texH) - static_cast<float>(source.y));
    bool mirrorX = false, mirrorY = false;
    if (source.w < 0) {
        source.x += source.w;
        source.w = -source.w;
        mirrorX = true;
    }
    if (source.h < 0) {
        source.y += source.h;
        source.h = -source.h;
        mirrorY = true;
    }
    const SDL_FRect dest{a.position.x, a.position.y, b.position.x - a.position.x, b.position.y - a.position.y};
    return stretchedCopyOf(texture, source, dest, mirrorX, mirrorY, a.color, blend, clip, frameW, frameH);
}

std::optional<StretchedQuad> stretchedCopyOf(const Texture& texture, const SDL_Rect& source, const SDL_FRect& dest,
                                             bool mirrorX, bool mirrorY, SDL_Color tint, bool blend,
                                             const SDL_Rect& clip, int frameW, int frameH) {
    StretchedQuad s;
    // The renderer truncates the place and the size each on its own.
    s.x = static_cast<int>(dest.x);
    s.y = static_cast<int>(dest.y);
    s.w = static_cast<int>(dest.w);
    s.h = static_cast<int>(dest.h);
    s.sx = source.x;
    s.sy = source.y;
    s.sw = source.w;
    s.sh = source.h;
    s.mirrorX = mirrorX;
    s.mirrorY = mirrorY;
    s.tint = tint;
    s.blend = blend;
    if (s.w <= 0 || s.h <= 0 || s.sw <= 0 || s.sh <= 0) return std::nullopt;
    // At its own size a picture goes through the renderer's unscaled
    // blitters, which are fast already and round otherwise.
    if (s.w == s.sw && s.h == s.sh) return std::nullopt;
    const int texW = texture.getPixelsWide(), texH = texture.getPixelsHigh();
    if (s.sx < 0 || s.sy < 0 || s.sx + s.sw > texW || s.sy + s.sh > texH) return std::nullopt;
    if (s.x < clip.x || s.y < clip.y || s.x + s.w > clip.x + clip.w || s.y + s.h > clip.y + clip.h) {
        return std::nullopt;
    }
    if (s.x < 0 || s.y < 0 || s.x + s.w > frameW || s.y + s.h > frameH) return std::nullopt;
    if (texture.pixels().empty()) return std::nullopt;
    // Blending off, the tint's alpha would go into the frame unmixed.
    if (!blend && s.tint.a != 255) return std::nullopt;
    return s;
}

void blitStretched(const Texture& texture, const StretchedQuad& s, SDL_Surface* frame) {
    const SDL_Color tint = s.tint;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (!s.blend) {
        tinted ? run<Mix::CopyTinted>(texture, s, frame) : run<Mix::Copy>(texture, s, frame);
    } else if (!tinted) {
        (s.mirrorX || s.mirrorY) ? run<Mix::BlendMirror>(texture, s, frame) : run<Mix::BlendPlain>(texture, s, frame);
    } else {
        run<Mix::Blend>(texture, s, frame);
    }
}

}  // namespace engine
