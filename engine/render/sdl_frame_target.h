#pragma once

// The one drawing path: the director's frames go through SDL_Renderer as
// batches of textured triangles. Windowed, the renderer draws into a window
// (accelerated when the system offers it, software otherwise); headless, it is
// SDL's software renderer on an offscreen surface of the chosen size. Both
// take the same geometry, so a headless frame shows what the window shows.
//
// World coordinates are y-up from the bottom-left; SDL's are y-down, so the
// flip happens here and nowhere else. Consecutive triangles with the same
// texture and clip become a single SDL_RenderGeometry call.
//
// What is opaque (a picture region without transparent texels at full
// opacity, a colour at 255) overwrites instead of blending, and a large
// stretched picture that stays put (a background) is drawn once into a
// texture of the screen's size and copied from there (cover_cache.h): the
// software renderer spends most of a frame blending and scaling otherwise,
// and neither changes a pixel.
//
// The host makes one target and hands it to the director (setFrameTarget,
// and setVisibleSize with its pixelSize). Textures do not belong to a
// target: they keep their pixels and are uploaded to whichever renderer
// draws them first (texture.h), so pictures can be loaded before the target
// exists and survive its replacement.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/scene/render_context.h"

struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;

namespace engine {

struct ScaledPictureKey;

class SdlFrameTarget : public FrameTarget, public RenderContext {
public:
    // An offscreen frame of the given size; null (one log line) on failure.
    static std::unique_ptr<SdlFrameTarget> createHeadless(int width, int height);
    // Draws into the window, which must outlive the target.
    static std::unique_ptr<SdlFrameTarget> createWindowed(SDL_Window* window);
    ~SdlFrameTarget() override;

    SdlFrameTarget(const SdlFrameTarget&) = delete;
    SdlFrameTarget& operator=(const SdlFrameTarget&) = delete;

    bool isHeadless() const;

    // --- FrameTarget ------------------------------------------------------
    Size pixelSize() const override;
    RenderContext& beginFrame(const Color4B& clearColor) override;
    void endFrame() override;

    // --- RenderContext ----------------------------------------------------
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    // --- the last frame ---------------------------------------------------
    // A window's back buffer is gone once shown, so a windowed target copies
    // its frame only when asked before drawing it; headless frames stay in
    // the surface and are always available.
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    // RGBA, rows from the top; empty before the first frame.
    Image readPixels() const;
    bool captureToPng(const std::string& path) const;

    // SDL_RenderGeometry calls made in the last frame (for the benchmark and
    // the batching test).
    int lastFrameBatchCount() const { return lastBatchCount_; }
    // Scaled copies of stretched pictures held (for the benchmark and tests).
    int scaledCopyCount() const;
    // Off, stretched pictures go through the renderer even where they could
    // be drawn straight into the frame (stretched_blit.h); for the tests
    // that compare the two, which must give the same frame.
    void setDrawsDirectly(bool on) { drawsDirectly_ = on; }

    struct State;

private:
    explicit SdlFrameTarget(std::unique_ptr<State> state);
    void flush();
    // Blits an upright quad cut to the clip; false when the quad is not an
    // upright rectangle of one colour.
    bool drawCutRectangle(const Texture* texture, const Vertex* vertices, int vertexCount, int indexCount, int clipX,
                          int clipY, int clipW, int clipH);
    void applyClip();
    // An upright stretched picture copied at its drawn size from a scaled
    // copy (scaled_picture_cache.h), on the software renderer; false when it
    // is to be drawn as usual.
    bool drawScaledCopy(const Texture& texture, const Vertex* vertices, int vertexCount, int indexCount,
                        const int* indices);
    // The frame's pixels, when they are at hand to be drawn into directly
    // (headless, and not drawing into a texture).
    SDL_Surface* directFrame() const;
    // An upright stretched picture drawn straight into the frame's pixels
    // (stretched_blit.h), on the software renderer; false when it is to be
    // drawn as usual.
    bool drawStretched(const Texture& texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, bool opaque);
    SDL_Texture* makeScaledCopy(const Texture& texture, const ScaledPictureKey& key, const int* indices);
    // Whether the batch's pixels are all opaque, so it may overwrite.
    static bool drawsOpaque(const Texture* texture, const Vertex* vertices, int vertexCount);
    // A large upright picture copied from its screen-sized texture; false
    // when it is to be drawn as usual.
    bool drawCover(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, float minX, float maxX, float minY, float maxY);

    std::unique_ptr<State> state_;
    bool keepFrames_ = false;
    int batchCount_ = 0;
    unsigned frameNumber_ = 0;
    bool makingCover_ = false;
    bool drawsDirectly_ = true;
    int lastBatchCount_ = 0;
};

}  // namespace engine
