#include "engine/render/sdl_frame_target.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/internal/cover_cache.h"
#include "engine/render/internal/scaled_picture_cache.h"
#include "engine/render/internal/sdl_handles.h"
#include "engine/render/internal/stretched_blit.h"
#include "engine/render/texture.h"
#include "engine/render/internal/triangle_clip.h"

namespace engine {

namespace {
constexpr const char* kTag = "render";
// In pixels; smaller plain rectangles (cells of a thumbnail) stay batched.
constexpr float kLargeFillArea = 64.0f * 64.0f;
// In pixels; larger stretched pictures (a zoomed cell, a background) are few
// and would make costly copies.
constexpr int kMostCopyArea = 128 * 128;

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A quad whose corners take two x and two y values, with its texture laid
// straight over it and one colour for the whole of it. World coordinates.
struct UprightQuad {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Vec2 uvBL, uvBR, uvTL, uvTR;
    Color4B color;
};

bool findUprightQuad(const Vertex* v, int vertexCount, int indexCount, UprightQuad& quad) {
    if (vertexCount != 4 || indexCount != 6) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
    const Vertex* corner[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [right][top]
    for (int i = 0; i < 4; ++i) {
        const bool right = v[i].position.x == x1, left = v[i].position.x == x0;
        const bool top = v[i].position.y == y1, bottom = v[i].position.y == y0;
        if (!(right || left) || !(top || bottom)) return false;
        if (!(v[i].color == v[0].color)) return false;
        corner[right ? 1 : 0][top ? 1 : 0] = &v[i];
    }
    for (auto& column : corner) {
        for (const Vertex* c : column) {
            if (c == nullptr) return false;
        }
    }
    quad = UprightQuad{x0, x1, y0, y1, corner[0][0]->uv, corner[1][0]->uv, corner[0][1]->uv, corner[1][1]->uv,
                       v[0].color};
    return quad.uvBL.y == quad.uvBR.y && quad.uvTL.y == quad.uvTR.y && quad.uvBL.x == quad.uvTL.x &&
           quad.uvBR.x == quad.uvTR.x;
}
// SDL's software renderer draws an upright quad as a blit whose left edge
// and width it truncates each on its own, so two pictures that share an
// edge at a fraction of a pixel can leave the pixel column between them
// unpainted: a seam between the cells of a board at some zooms. With its
// edges rounded to whole pixels first, neighbours share their border pixel
// exactly; a quad keeps at least one pixel each way, so thin lines stay.
bool snapUprightQuad(const Vertex* v, int vertexCount, int indexCount, std::array<Vertex, 4>& snapped) {
    UprightQuad quad;
    if (!findUprightQuad(v, vertexCount, indexCount, quad)) return false;
    const float left = std::round(quad.x0), bottom = std::round(quad.y0);
    const float right = std::max(left + 1.0f, std::round(quad.x1));
    const float top = std::max(bottom + 1.0f, std::round(quad.y1));
    for (int i = 0; i < 4; ++i) {
        snapped[static_cast<size_t>(i)] = v[i];
        snapped[static_cast<size_t>(i)].position =
            Vec2(v[i].position.x == quad.x0 ? left : right, v[i].position.y == quad.y0 ? bottom : top);
    }
    return true;
}
}  // namespace

struct SdlFrameTarget::State {
    SDL_Window* window = nullptr;
    sdl::SurfacePtr surface;  // headless only
    sdl::RendererPtr renderer;
    int width = 0;
    int height = 0;

    // The batch being collected.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const Texture* batchTexture = nullptr;
    bool batchOpaque = false;

    CoverCache covers;
    // Only the software renderer scales slowly enough to want copies.
    bool software = false;
    ScaledPictureCache scaledPictures;

    // Reused by the cutting of triangles that cross the clip.
    std::vector<Vertex> clipScratch;

    // Clip rectangles in force, in renderer pixels; the top is applied.
    std::vector<PixelRect> clips;

    // The frame kept for capture (windowed targets only).
    Image keptFrame;
};

std::unique_ptr<SdlFrameTarget> SdlFrameTarget::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        logTagged(kTag, "a headless frame needs a positive size");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFramePixelFormat));
    if (!state->surface) {
        logTagged(kTag, std::string("cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    state->renderer.reset(SDL_CreateSoftwareRenderer(state->surface.get()));
    if (!state->renderer) {
        logTagged(kTag, std::string("cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    state->width = width;
    state->height = height;
    state->software = true;
    return std::unique_ptr<SdlFrameTarget>(new SdlFrameTarget(std::move(state)));
}

std::unique_ptr<SdlFrameTarget> SdlFrameTarget::createWindowed(SDL_Window* window) {
    if (!window) {
        logTagged(kTag, "no window to draw into");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->window = window;
    state->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    if (!state->renderer) {
        logTagged(kTag, std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        state->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!state->renderer) {
        logTagged(kTag, std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererOutputSize(state->renderer.get(), &state->width, &state->height);
    SDL_RendererInfo info;
    state->software = SDL_GetRendererInfo(state->renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return std::unique_ptr<SdlFrameTarget>(new SdlFrameTarget(std::move(state)));
}

SdlFrameTarget::SdlFrameTarget(std::unique_ptr<State> state) : state_(std::move(state)) {
    SDL_SetRenderDrawBlendMode(state_->renderer.get(), SDL_BLENDMODE_BLEND);
    state_->vertices.reserve(4096);
    state_->indices.reserve(6144);
}

SdlFrameTarget::~SdlFrameTarget() {
    // Texture copies belong to the renderer; they must go first.
    state_->covers.clear();
    state_->scaledPictures.clear();
    Texture::releaseUploadsFor(state_->renderer.get());
    state_->renderer.reset();
}

int SdlFrameTarget::scaledCopyCount() const { return static_cast<int>(state_->scaledPictures.copies()); }

bool SdlFrameTarget::isHeadless() const { return state_->window == nullptr; }

Size SdlFrameTarget::pixelSize() const {
    // A window may have changed its size since the last frame.
    if (state_->window) SDL_GetRendererOutputSize(state_->renderer.get(), &state_->width, &state_->height);
    return Size(static_cast<float>(state_->width), static_cast<float>(state_->height));
}

RenderContext& SdlFrameTarget::beginFrame(const Color4B& clearColor) {
    SDL_Renderer* renderer = state_->renderer.get();
    if (state_->window) {
        SDL_GetRendererOutputSize(renderer, &state_->width, &state_->height);
    }
    state_->clips.clear();
    state_->vertices.clear();
    state_->indices.clear();
    state_->batchTexture = nullptr;
    batchCount_ = 0;
    ++frameNumber_;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return *this;
}

void SdlFrameTarget::endFrame() {
    flush();
    SDL_Renderer* renderer = state_->renderer.get();
    state_->clips.clear();
    SDL_RenderSetClipRect(renderer, nullptr);
    lastBatchCount_ = batchCount_;
    state_->covers.age(frameNumber_);
    state_->scaledPictures.age(frameNumber_);
    if (!state_->window) {
        SDL_RenderFlush(renderer);
        return;
    }
    if (keepFrames_) {
        std::vector<uint8_t> pixels(static_cast<size_t>(state_->width) * state_->height * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                 state_->width * 4) == 0) {
            state_->keptFrame.initWithPixels(state_->width, state_->height, pixels.data());
        } else {
            logTagged(kTag, std::string("cannot read the frame back: ") + SDL_GetError());
        }
    }
    SDL_RenderPresent(renderer);
}

void SdlFrameTarget::flush() {
    if (state_->indices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (state_->batchTexture) {
        texture = state_->batchTexture->sdlTextureFor(state_->renderer.get());
    }
    if (!state_->batchTexture || texture) {
        // Opaque pixels overwrite: the same picture as blending them, at a
        // fraction of the software renderer's cost.
        const SDL_BlendMode blend = state_->batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(state_->renderer.get(), blend);
        }
        SDL_RenderGeometry(state_->renderer.get(), texture, state_->vertices.data(),
                           static_cast<int>(state_->vertices.size()), state_->indices.data(),
                           static_cast<int>(state_->indices.size()));
        ++batchCount_;
    }
    state_->vertices.clear();
    state_->indices.clear();
}

void SdlFrameTarget::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!state_->clips.empty() && (state_->clips.back().w <= 0 || state_->clips.back().h <= 0)) {
        return;  // everything is clipped away
    }
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] < 0 || indices[i] >= vertexCount) {
            logTagged(kTag, "triangles with an index out of range were not drawn");
            return;
        }
    }
    std::array<Vertex, 4> snapped;
    if (state_->software && snapUprightQuad(vertices, vertexCount, indexCount, snapped)) vertices = snapped.data();
    // Blended at zero opacity they change no pixel (a picture about to fade
    // in), and a full-screen one still costs the software renderer a pass.
    if (std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 0; })) return;
    const float height = static_cast<float>(state_->height);
    auto toSdl = [height](const Vertex& v) {
        SDL_Vertex out;
        out.position.x = v.position.x;
        out.position.y = height - v.position.y;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.uv.x;
        out.tex_coord.y = v.uv.y;
        return out;
    };

    PixelRect bounds{0, 0, state_->width, state_->height};
    if (!state_->clips.empty()) bounds = state_->clips.back();
    float minX = vertices[0].position.x, maxX = minX;
    float minY = height - vertices[0].position.y, maxY = minY;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, height - vertices[i].position.y);
        maxY = std::max(maxY, height - vertices[i].position.y);
    }
    const auto left = static_cast<float>(bounds.x), right = static_cast<float>(bounds.x + bounds.w);
    const auto top = static_cast<float>(bounds.y), bottom = static_cast<float>(bounds.y + bounds.h);
    // Off the screen or outside the clip (most of a zoomed board): nothing to do.
    if (maxX < left || minX > right || maxY < top || minY > bottom) return;
    // The software renderer turns a pair of triangles sharing an edge into a
    // scaled blit, which loses a stretched picture (a one-pixel line) when
    // the clip or the frame's edge cuts it, and it misplaces the texture of
    // triangles it cuts itself. Geometry that reaches beyond the clip is
    // therefore cut here; everything inside keeps the blit.
    const bool inside = minX >= left && maxX <= right && minY >= top && maxY <= bottom;

    if (!makingCover_ && drawCover(texture, vertices, vertexCount, indices, indexCount, minX, maxX, minY, maxY)) {
        return;
    }
    // A large plain rectangle (the paper, the board) is filled as one: the
    // software renderer fills triangles pixel by pixel, many times slower.
    if (texture == nullptr && (maxX - minX) * (maxY - minY) >= kLargeFillArea &&
        drawCutRectangle(texture, vertices, vertexCount, indexCount, bounds.x, bounds.y, bounds.w, bounds.h)) {
        return;
    }
    if (inside && texture != nullptr && state_->software && !makingCover_ &&
        drawScaledCopy(*texture, vertices, vertexCount, indexCount, indices)) {
        return;
    }
    const bool opaque = drawsOpaque(texture, vertices, vertexCount);
    if (inside && texture != nullptr && !makingCover_ && drawStretched(*texture, vertices, vertexCount, indices, indexCount, opaque)) {
        return;
    }
    if (texture != state_->batchTexture || opaque != state_->batchOpaque) {
        flush();
        state_->batchTexture = texture;
        state_->batchOpaque = opaque;
    }
    if (inside) {
        const int base = static_cast<int>(state_->vertices.size());
        for (int i = 0; i < vertexCount; ++i) state_->vertices.push_back(toSdl(vertices[i]));
        for (int i = 0; i < indexCount; ++i) state_->indices.push_back(base + indices[i]);
    } else if (drawCutRectangle(texture, vertices, vertexCount, indexCount, bounds.x, bounds.y, bounds.w,
                                         bounds.h)) {
        // An upright picture larger than the clip (a background, a zoomed
        // cell) is cut as a rectangle and blitted.
    } else {
        const Rect worldBounds(static_cast<float>(bounds.x), height - static_cast<float>(bounds.y + bounds.h),
                               static_cast<float>(bounds.w), static_cast<float>(bounds.h));
        std::vector<Vertex>& polygon = state_->clipScratch;
        // Turned pictures are cut into polygons; their triangles keep corners
        // of their own so the renderer fills them one by one.
        for (int i = 0; i + 2 < indexCount; i += 3) {
            polygon.clear();
            const int n = clipTriangleToRect(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                                             worldBounds, polygon);
            if (n < 3) continue;
            for (int k = 1; k + 1 < n; ++k) {
                for (const Vertex* v : {&polygon[0], &polygon[k], &polygon[k + 1]}) {
                    state_->indices.push_back(static_cast<int>(state_->vertices.size()));
                    state_->vertices.push_back(toSdl(*v));
                }
            }
        }
    }
}

bool SdlFrameTarget::drawCutRectangle(const Texture* texture, const Vertex* v, int vertexCount, int indexCount,
                                      int clipX, int clipY, int clipW, int clipH) {
    const PixelRect bounds{clipX, clipY, clipW, clipH};
    UprightQuad quad;
    if (!findUprightQuad(v, vertexCount, indexCount, quad)) return false;
    const float x0 = quad.x0, x1 = quad.x1, y0 = quad.y0, y1 = quad.y1;
    const Vec2 uvBL = quad.uvBL, uvTL = quad.uvTL, uvTR = quad.uvTR;

    SDL_Texture* sdlTexture = nullptr;
    float texW = 1, texH = 1;
    if (texture != nullptr) {
        sdlTexture = texture->sdlTextureFor(state_->renderer.get());
        if (sdlTexture == nullptr) return true;  // nothing to draw, already logged
        texW = static_cast<float>(texture->getPixelsWide());
        texH = static_cast<float>(texture->getPixelsHigh());
    }
    flush();

    const float height = static_cast<float>(state_->height);
    // Screen rows run downwards: the world's top edge is the smaller row.
    const float left = x0, right = x1, top = height - y1, bottom = height - y0;
    const float cutLeft = std::max(left, static_cast<float>(bounds.x));
    const float cutRight = std::min(right, static_cast<float>(bounds.x + bounds.w));
    const float cutTop = std::max(top, static_cast<float>(bounds.y));
    const float cutBottom = std::min(bottom, static_cast<float>(bounds.y + bounds.h));
    if (cutRight <= cutLeft || cutBottom <= cutTop) return true;

    const SDL_Color colour{v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a};
    SDL_Renderer* renderer = state_->renderer.get();
    const SDL_FRect dest{cutLeft, cutTop, cutRight - cutLeft, cutBottom - cutTop};
    const bool opaque = drawsOpaque(texture, v, vertexCount);
    if (sdlTexture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer, &dest);
        ++batchCount_;
        return true;
    }
    // Texture coordinates at the cut edges, in texels; a mirrored picture has
    // its coordinates running backwards and is blitted flipped.
    const float u0 = uvTL.x, u1 = uvTR.x, vTop = uvTL.y, vBottom = uvBL.y;
    const auto uAt = [&](float x) { return u0 + (u1 - u0) * (x - left) / (right - left); };
    const auto vAt = [&](float y) { return vTop + (vBottom - vTop) * (y - top) / (bottom - top); };
    float su0 = uAt(cutLeft) * texW, su1 = uAt(cutRight) * texW;
    float sv0 = vAt(cutTop) * texH, sv1 = vAt(cutBottom) * texH;
    int flip = SDL_FLIP_NONE;
    if (su1 < su0) { std::swap(su0, su1); flip |= SDL_FLIP_HORIZONTAL; }
    if (sv1 < sv0) { std::swap(sv0, sv1); flip |= SDL_FLIP_VERTICAL; }
    // Whole texels only: the cut may fall inside a texel (a one-pixel line
    // stretched over the board), and a texel shown a fraction too wide beats
    // a texel lost.
    const auto texel = [](float t, float limit) { return std::clamp(t, 0.0f, limit); };
    const int sx0 = static_cast<int>(std::floor(texel(su0, texW) + 1e-3f));
    const int sy0 = static_cast<int>(std::floor(texel(sv0, texH) + 1e-3f));
    const int sx1 = std::max(sx0 + 1, static_cast<int>(std::ceil(texel(su1, texW) - 1e-3f)));
    const int sy1 = std::max(sy0 + 1, static_cast<int>(std::ceil(texel(sv1, texH) - 1e-3f)));
    const SDL_Rect src{std::min(sx0, static_cast<int>(texW) - 1), std::min(sy0, static_cast<int>(texH) - 1),
                       sx1 - sx0, sy1 - sy0};
    // The renderer stretches, mirrors and blends through a surface made for
    // the call; drawn straight into the frame instead where it can be.
    if (SDL_Surface* frame = directFrame()) {
        const std::optional<StretchedQuad> stretched =
            stretchedCopyOf(*texture, src, dest, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0,
                            colour, !opaque, SDL_Rect{bounds.x, bounds.y, bounds.w, bounds.h}, frame->w, frame->h);
        if (stretched) {
            SDL_RenderFlush(renderer);
            blitStretched(*texture, *stretched, frame);
            ++batchCount_;
            return true;
        }
    }
    SDL_SetTextureBlendMode(sdlTexture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(sdlTexture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(sdlTexture, colour.a);
    SDL_RenderCopyExF(renderer, sdlTexture, &src, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    ++batchCount_;
    return true;
}

SDL_Surface* SdlFrameTarget::directFrame() const {
    if (!drawsDirectly_ || !state_->software || makingCover_) return nullptr;
    // A window drawn in software is drawn into the window's own surface,
    // which SDL hands to whoever asks (and makes anew after a resize).
    SDL_Surface* frame = state_->window ? SDL_GetWindowSurface(state_->window) : state_->surface.get();
    if (frame == nullptr || SDL_MUSTLOCK(frame) || frame->w != state_->width || frame->h != state_->height) {
        return nullptr;
    }
    // Without an alpha channel the colours mix the same way.
    const Uint32 format = frame->format->format;
    return format == kFramePixelFormat || format == SDL_PIXELFORMAT_RGB888 ? frame : nullptr;
}

bool SdlFrameTarget::drawStretched(const Texture& texture, const Vertex* vertices, int vertexCount,
                                   const int* indices, int indexCount, bool opaque) {
    // The renderer's own texture copy must exist: without it the renderer
    // would draw nothing.
    SDL_Surface* frame = directFrame();
    if (frame == nullptr) return false;
    UprightQuad quad;
    if (!findUprightQuad(vertices, vertexCount, indexCount, quad)) return false;
    if (texture.sdlTextureFor(state_->renderer.get()) == nullptr) return false;
    const float height = static_cast<float>(state_->height);
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = vertices[i];
        corners[i].position = SDL_FPoint{v.position.x, height - v.position.y};
        corners[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        corners[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    const SDL_Rect clip = state_->clips.empty()
                              ? SDL_Rect{0, 0, state_->width, state_->height}
                              : SDL_Rect{state_->clips.back().x, state_->clips.back().y, state_->clips.back().w,
                                         state_->clips.back().h};
    const std::optional<StretchedQuad> stretched =
        stretchedQuadOf(texture, corners, indices, !opaque, clip, frame->w, frame->h);
    if (!stretched) return false;
    // What was drawn before must be in the pixels first.
    flush();
    SDL_RenderFlush(state_->renderer.get());
    blitStretched(texture, *stretched, frame);
    ++batchCount_;
    return true;
}

bool SdlFrameTarget::drawScaledCopy(const Texture& texture, const Vertex* vertices, int vertexCount,
                                    int indexCount, const int* indices) {
    UprightQuad quad;
    if (!findUprightQuad(vertices, vertexCount, indexCount, quad)) return false;
    // Drawn at its own size, a picture is already a plain copy.
    const float texelsWide = std::fabs(quad.uvTR.x - quad.uvTL.x) * static_cast<float>(texture.getPixelsWide());
    const float texelsHigh = std::fabs(quad.uvTL.y - quad.uvBL.y) * static_cast<float>(texture.getPixelsHigh());
    if (std::fabs(texelsWide - (quad.x1 - quad.x0)) < 0.5f && std::fabs(texelsHigh - (quad.y1 - quad.y0)) < 0.5f) {
        return false;
    }
    const float height = static_cast<float>(state_->height);
    const float originX = std::floor(quad.x0), originY = std::floor(height - quad.y1);
    ScaledPictureKey key;
    key.texture = texture.serial();
    key.width = static_cast<int>(std::ceil(quad.x1)) - static_cast<int>(originX);
    key.height = static_cast<int>(std::ceil(height - quad.y0)) - static_cast<int>(originY);
    if (key.width * key.height > kMostCopyArea) return false;
    for (int i = 0; i < 4; ++i) {
        // Whole-pixel moves keep the renderer's picks; the colour is laid on
        // when copying, so one copy serves every tint.
        key.corners[static_cast<size_t>(i)] = Vertex{
            Vec2(vertices[i].position.x - originX, (height - vertices[i].position.y) - originY), vertices[i].uv,
            Color4B(255, 255, 255, 255)};
    }
    ScaledPictureCache::Answer answer = state_->scaledPictures.find(key, frameNumber_);
    if (answer.verdict == ScaledPictureCache::Verdict::Draw) return false;
    flush();
    SDL_Renderer* renderer = state_->renderer.get();
    if (answer.verdict == ScaledPictureCache::Verdict::Make) {
        answer.copy = makeScaledCopy(texture, key, indices);
        if (answer.copy == nullptr) return false;
    }
    const SDL_Rect dest{static_cast<int>(originX), static_cast<int>(originY), key.width, key.height};
    SDL_SetTextureColorMod(answer.copy, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(answer.copy, quad.color.a);
    SDL_RenderCopy(renderer, answer.copy, nullptr, &dest);
    ++batchCount_;
    return true;
}

SDL_Texture* SdlFrameTarget::makeScaledCopy(const Texture& texture, const ScaledPictureKey& key, const int* indices) {
    SDL_Renderer* renderer = state_->renderer.get();
    SDL_Texture* source = texture.sdlTextureFor(renderer);
    sdl::TexturePtr canvas(
        SDL_CreateTexture(renderer, kFramePixelFormat, SDL_TEXTUREACCESS_TARGET, key.width, key.height));
    if (source == nullptr || !canvas || SDL_SetRenderTarget(renderer, canvas.get()) != 0) {
        state_->scaledPictures.keep(key, nullptr);
        return nullptr;
    }
    // The quad's texels as the frame would pick them, over clear pixels, so
    // a blended copy leaves what lies outside the quad untouched.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Vertex corners[4];
    for (size_t i = 0; i < 4; ++i) {
        const Vertex& v = key.corners[i];
        corners[i].position = SDL_FPoint{v.position.x, v.position.y};
        corners[i].color = SDL_Color{255, 255, 255, 255};
        corners[i].tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    }
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, source, corners, 4, indices, 6);
    SDL_SetRenderTarget(renderer, nullptr);
    applyClip();
    SDL_SetTextureBlendMode(canvas.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* made = canvas.get();
    state_->scaledPictures.keep(key, std::move(canvas));
    return made;
}

bool SdlFrameTarget::drawsOpaque(const Texture* texture, const Vertex* vertices, int vertexCount) {
    float u0 = vertices[0].uv.x, u1 = u0, v0 = vertices[0].uv.y, v1 = v0;
    for (int i = 0; i < vertexCount; ++i) {
        if (vertices[i].color.a != 255) return false;
        u0 = std::min(u0, vertices[i].uv.x);
        u1 = std::max(u1, vertices[i].uv.x);
        v0 = std::min(v0, vertices[i].uv.y);
        v1 = std::max(v1, vertices[i].uv.y);
    }
    if (texture == nullptr) return true;
    // Every texel the corners can sample, rounded outwards.
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    return texture->isRegionOpaque(static_cast<int>(std::floor(u0 * w)), static_cast<int>(std::floor(v0 * h)),
                                   static_cast<int>(std::ceil(u1 * w)), static_cast<int>(std::ceil(v1 * h)));
}

bool SdlFrameTarget::drawCover(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, float minX, float maxX, float minY, float maxY) {
    // Worth it for a textured quad over at least half the screen that the
    // renderer would scale.
    if (texture == nullptr || vertexCount != 4 || indexCount != 6) return false;
    const float screenArea = static_cast<float>(state_->width) * static_cast<float>(state_->height);
    if ((maxX - minX) * (maxY - minY) * 2 < screenArea) return false;
    float u0 = vertices[0].uv.x, u1 = u0;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, vertices[i].uv.x);
        u1 = std::max(u1, vertices[i].uv.x);
    }
    if (std::fabs((u1 - u0) * static_cast<float>(texture->getPixelsWide()) - (maxX - minX)) < 0.5f) return false;

    CoverKey key;
    key.texture = texture;
    std::copy(vertices, vertices + 4, key.corners.begin());
    std::copy(indices, indices + 6, key.indices.begin());
    if (!state_->clips.empty()) {
        const PixelRect& clip = state_->clips.back();
        key.clip = SDL_Rect{clip.x, clip.y, clip.w, clip.h};
    }
    key.screenWidth = state_->width;
    key.screenHeight = state_->height;
    CoverCache::Entry& entry = state_->covers.lookUp(key, frameNumber_);
    SDL_Renderer* renderer = state_->renderer.get();

    if (entry.status == CoverCache::Status::Seen) {
        // First sight: drawn as usual, remembered for the next frame.
        if (entry.firstFrame == frameNumber_) return false;
        flush();
        entry.status = CoverCache::Status::Refused;
        if (!SDL_RenderTargetSupported(renderer)) return false;
        sdl::TexturePtr canvas(SDL_CreateTexture(renderer, kFramePixelFormat, SDL_TEXTUREACCESS_TARGET,
                                                 state_->width, state_->height));
        if (!canvas || SDL_SetRenderTarget(renderer, canvas.get()) != 0) return false;
        // The picture is drawn exactly as the frame would draw it, onto
        // transparent pixels, so that copying it back changes nothing.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        applyClip();
        makingCover_ = true;
        drawTriangles(texture, vertices, vertexCount, indices, indexCount);
        flush();
        makingCover_ = false;
        std::vector<uint8_t> pixels(static_cast<size_t>(state_->width) * state_->height * 4);
        const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                               state_->width * 4) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
        applyClip();
        if (!read) return false;
        // Only a rectangle of opaque pixels can be copied without blending.
        int x0 = state_->width, y0 = state_->height, x1 = -1, y1 = -1;
        for (int y = 0; y < state_->height; ++y) {
            const uint8_t* row = pixels.data() + static_cast<size_t>(y) * state_->width * 4 + 3;
            for (int x = 0; x < state_->width; ++x) {
                if (row[static_cast<size_t>(x) * 4] == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        if (x1 < x0) return false;
        for (int y = y0; y <= y1; ++y) {
            const uint8_t* row = pixels.data() + (static_cast<size_t>(y) * state_->width + x0) * 4 + 3;
            for (int x = x0; x <= x1; ++x, row += 4) {
                if (*row != 255) return false;
            }
        }
        SDL_SetTextureBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
        entry.texture = std::move(canvas);
        entry.box = SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        entry.status = CoverCache::Status::Ready;
    }
    if (entry.status != CoverCache::Status::Ready) return false;
    flush();
    SDL_RenderCopy(renderer, entry.texture.get(), &entry.box, &entry.box);
    ++batchCount_;
    return true;
}

void SdlFrameTarget::pushClip(const Rect& worldRect) {
    flush();
    // Pixel edges are rounded so that abutting clips share their border.
    const float height = static_cast<float>(state_->height);
    const int left = static_cast<int>(std::lround(worldRect.getMinX()));
    const int right = static_cast<int>(std::lround(worldRect.getMaxX()));
    const int top = static_cast<int>(std::lround(height - worldRect.getMaxY()));
    const int bottom = static_cast<int>(std::lround(height - worldRect.getMinY()));
    PixelRect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (!state_->clips.empty()) {
        const PixelRect& outer = state_->clips.back();
        const int x0 = std::max(rect.x, outer.x);
        const int y0 = std::max(rect.y, outer.y);
        const int x1 = std::min(rect.x + rect.w, outer.x + outer.w);
        const int y1 = std::min(rect.y + rect.h, outer.y + outer.h);
        rect = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    state_->clips.push_back(rect);
    applyClip();
}

void SdlFrameTarget::popClip() {
    if (state_->clips.empty()) {
        logTagged(kTag, "clip popped without a push");
        return;
    }
    flush();
    state_->clips.pop_back();
    applyClip();
}

void SdlFrameTarget::applyClip() {
    SDL_Renderer* renderer = state_->renderer.get();
    if (state_->clips.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const PixelRect& top = state_->clips.back();
    if (top.w <= 0 || top.h <= 0) return;  // nothing is drawn while it holds
    const SDL_Rect rect{top.x, top.y, top.w, top.h};
    SDL_RenderSetClipRect(renderer, &rect);
}

Image SdlFrameTarget::readPixels() const {
    Image frame;
    if (state_->window) return state_->keptFrame;
    SDL_Surface* surface = state_->surface.get();
    std::vector<uint8_t> pixels(static_cast<size_t>(surface->w) * surface->h * 4);
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, pixels.data(), surface->w * 4);
    frame.initWithPixels(surface->w, surface->h, pixels.data());
    return frame;
}

bool SdlFrameTarget::captureToPng(const std::string& path) const {
    const Image frame = readPixels();
    if (frame.empty()) {
        logTagged(kTag, "no frame to capture into " + path);
        return false;
    }
    return frame.saveToPng(path);
}

}  // namespace engine
