/*
 * Keeps a picture's RGBA pixels in memory and makes a renderer copy from them the first time a
 * renderer asks for one. The pixels stay after the upload, so the copy can be dropped and rebuilt
 * for another renderer; one copy exists at a time. A shared set tracks textures with a copy or a
 * refusal, which lets releaseUploadsFor find those tied to a given renderer.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <unordered_set>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/internal/sdl_handles.h"

namespace engine {

namespace {

// Textures that hold a renderer copy or were refused by a renderer; main
// thread only, like all drawing.
std::unordered_set<const Texture*>& uploadedTextures() {
    static std::unordered_set<const Texture*> textures;
    return textures;
}

}  // namespace

void SdlTextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

Texture* Texture::createWithPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        logTagged("texture", "refusing a texture without pixels");
        return nullptr;
    }
    static uint64_t lastSerial = 0;
    auto* texture = new Texture();
    // Serials start at 1 and are not reused, unlike addresses, which a later texture may get
    // again.
    texture->serial_ = ++lastSerial;
    texture->width_ = width;
    texture->height_ = height;
    // Copies the pixels, so the caller may free its buffer afterwards. The cast comes first so
    // that the size is not computed in int.
    texture->pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithImage(const Image& image) {
    if (image.empty()) {
        logTagged("texture", "refusing an empty image");
        return nullptr;
    }
    return createWithPixels(image.width(), image.height(), image.rgba().data());
}

Texture::~Texture() {
    dropUpload();
    // dropUpload leaves the entry in place when there is no copy or a refusal is recorded, so it
    // is erased here; otherwise the set would hold a dangling pointer.
    uploadedTextures().erase(this);
}

Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

// The end coordinates are exclusive and the region is clamped to the picture; an empty result
// counts as opaque. Answers are remembered per region, which holds only while pixels_ stays
// unchanged.
bool Texture::isRegionOpaque(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, width_);
    x1 = std::clamp(x1, 0, width_);
    y0 = std::clamp(y0, 0, height_);
    y1 = std::clamp(y1, 0, height_);
    if (x1 <= x0 || y1 <= y0) return true;
    // Each coordinate takes 16 bits: the region from 0,0 to 64,32 gives 64 << 16 | 32 = 4194336.
    const uint64_t key = (static_cast<uint64_t>(x0) << 48) | (static_cast<uint64_t>(y0) << 32) |
                         (static_cast<uint64_t>(x1) << 16) | static_cast<uint64_t>(y1);
    if (const auto known = opaqueRegions_.find(key); known != opaqueRegions_.end()) return known->second;
    bool opaque = true;
    for (int y = y0; y < y1 && opaque; ++y) {
        // The + 3 starts at the alpha byte of the first pixel; steps of 4 stay on alpha.
        const uint8_t* row = pixels_.data() + (static_cast<size_t>(y) * width_ + x0) * 4 + 3;
        for (int x = x0; x < x1; ++x, row += 4) {
            if (*row != 255) {
                opaque = false;
                break;
            }
        }
    }
    // A picture animated through many rectangles must not grow this forever.
    if (opaqueRegions_.size() >= 4096) opaqueRegions_.clear();
    opaqueRegions_.emplace(key, opaque);
    return opaque;
}

void Texture::dropUpload() const {
    if (!upload_) return;
    upload_.reset();
    uploadedTo_ = nullptr;
    // A texture with a recorded refusal stays listed, so that releaseUploadsFor can still clear
    // it.
    if (!refusedBy_) uploadedTextures().erase(this);
}

SDL_Texture* Texture::sdlTextureFor(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    if (upload_ && uploadedTo_ == renderer) return upload_.get();
    // A refusal is remembered, so a failing upload is tried and logged once rather than at every
    // draw.
    if (refusedBy_ == renderer) return nullptr;
    dropUpload();
    SDL_Texture* texture = SDL_CreateTexture(renderer, kFramePixelFormat,
                                             SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture) {
        refusedBy_ = renderer;
        uploadedTextures().insert(this);
        logTagged("texture", "cannot upload a texture of " + std::to_string(width_) + "x" +
                                 std::to_string(height_) + ": " + SDL_GetError());
        return nullptr;
    }
    // Converted a band of rows at a time: a whole copy of a large picture
    // (the splash) would add its size to the process's peak.
    const int bandRows = std::max(1, std::min(height_, (256 * 1024) / (width_ * 4)));
    // A picture 1024 wide has 4096 bytes a row, so a band is 64 rows; at height 1000 the last band
    // has 40.
    std::vector<uint8_t> band(static_cast<size_t>(bandRows) * width_ * 4);
    for (int y = 0; y < height_; y += bandRows) {
        const int rows = std::min(bandRows, height_ - y);
        SDL_ConvertPixels(width_, rows, SDL_PIXELFORMAT_RGBA32, pixels_.data() + static_cast<size_t>(y) * width_ * 4,
                          width_ * 4, kFramePixelFormat, band.data(), width_ * 4);
        const SDL_Rect area{0, y, width_, rows};
        SDL_UpdateTexture(texture, &area, band.data(), width_ * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    upload_.reset(texture);
    uploadedTo_ = renderer;
    uploadedTextures().insert(this);
    return texture;
}

void Texture::releaseUploadsFor(SDL_Renderer* renderer) {
    // Collected first because dropUpload erases from the set, which would invalidate the iterator
    // of a loop over it.
    std::vector<const Texture*> victims;
    for (const Texture* texture : uploadedTextures()) {
        if (texture->upload_ && texture->uploadedTo_ == renderer) victims.push_back(texture);
    }
    for (const Texture* texture : victims) texture->dropUpload();
    // A later renderer may get the same address; it deserves its own try.
    for (const Texture* texture : uploadedTextures()) {
        if (texture->refusedBy_ == renderer) texture->refusedBy_ = nullptr;
    }
}

}  // namespace engine
