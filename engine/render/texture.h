#pragma once

// A picture that nodes draw from. A texture keeps its pixels in memory and
// hands the renderer its own copy on first use, so textures can be made
// before any renderer exists (loading screens, tests without a frame target)
// and survive a renderer being replaced: the renderer's copy is dropped when
// that renderer goes, and made again on the next draw.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;

// Destroys a renderer's copy; defined where SDL is known.
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};

class Texture : public Ref {
public:
    // Copies width * height * 4 bytes of RGBA, rows from the top. Null for
    // an empty size.
    static Texture* createWithPixels(int width, int height, const uint8_t* rgba);
    static Texture* createWithImage(const Image& image);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSizeInPixels() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Unique over the process, unlike the address, which a later texture may
    // reuse: caches of things made from a texture's pixels key on it.
    uint64_t serial() const { return serial_; }
    Color4B pixelAt(int x, int y) const;

    // True when every texel of the rectangle (texels, rows from the top,
    // clamped to the texture) is fully opaque. The renderer draws such
    // pictures without blending, which gives the same pixels for far less
    // work; answers are kept, since a picture asks again every frame.
    bool isRegionOpaque(int x0, int y0, int x1, int y1) const;

    // --- backend ----------------------------------------------------------
    // The renderer's copy, uploaded on first use; null when it cannot be made.
    SDL_Texture* sdlTextureFor(SDL_Renderer* renderer) const;
    // Drops every copy held for `renderer`; called before it is destroyed.
    static void releaseUploadsFor(SDL_Renderer* renderer);

private:
    Texture() = default;
    void dropUpload() const;

    int width_ = 0;
    int height_ = 0;
    uint64_t serial_ = 0;
    std::vector<uint8_t> pixels_;
    mutable SDL_Renderer* uploadedTo_ = nullptr;
    // A renderer that refused the texture (too large, say): not asked again.
    mutable SDL_Renderer* refusedBy_ = nullptr;
    mutable std::unique_ptr<SDL_Texture, SdlTextureDeleter> upload_;
    mutable std::unordered_map<uint64_t, bool> opaqueRegions_;
};

}  // namespace engine
