#include "engine/render/sdl_frame_target.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr const char* kTag = "render";

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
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
    state->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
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
    return std::unique_ptr<SdlFrameTarget>(new SdlFrameTarget(std::move(state)));
}

SdlFrameTarget::SdlFrameTarget(std::unique_ptr<State> state) : state_(std::move(state)) {
    SDL_SetRenderDrawBlendMode(state_->renderer.get(), SDL_BLENDMODE_BLEND);
    state_->vertices.reserve(4096);
    state_->indices.reserve(6144);
}

SdlFrameTarget::~SdlFrameTarget() {
    // Texture copies belong to the renderer; they must go first.
    Texture::releaseUploadsFor(state_->renderer.get());
    state_->renderer.reset();
}

bool SdlFrameTarget::isHeadless() const { return state_->window == nullptr; }

Size SdlFrameTarget::pixelSize() const {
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
    if (texture != state_->batchTexture) {
        flush();
        state_->batchTexture = texture;
    }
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

    // The software renderer turns a pair of triangles sharing an edge into a
    // scaled blit, which loses a stretched picture (a one-pixel line) when
    // the clip or the frame's edge cuts it. Triangles that reach beyond the
    // clip are therefore sent without shared corners, so they are filled
    // pixel by pixel and clipped exactly; everything else keeps the blit.
    PixelRect bounds{0, 0, state_->width, state_->height};
    if (!state_->clips.empty()) bounds = state_->clips.back();
    bool inside = true;
    for (int i = 0; i < vertexCount && inside; ++i) {
        const float x = vertices[i].position.x;
        const float y = height - vertices[i].position.y;
        inside = x >= static_cast<float>(bounds.x) && x <= static_cast<float>(bounds.x + bounds.w) &&
                 y >= static_cast<float>(bounds.y) && y <= static_cast<float>(bounds.y + bounds.h);
    }
    const int base = static_cast<int>(state_->vertices.size());
    if (inside) {
        for (int i = 0; i < vertexCount; ++i) state_->vertices.push_back(toSdl(vertices[i]));
        for (int i = 0; i < indexCount; ++i) state_->indices.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < indexCount; ++i) {
            state_->vertices.push_back(toSdl(vertices[indices[i]]));
            state_->indices.push_back(base + i);
        }
    }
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
    for (int y = 0; y < surface->h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * surface->w * 4,
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    }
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
