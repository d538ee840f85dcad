#include "engine/render/texture.h"

#include <unordered_set>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/image.h"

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
    auto* texture = new Texture();
    texture->width_ = width;
    texture->height_ = height;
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
    uploadedTextures().erase(this);
}

Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Texture::dropUpload() const {
    if (!upload_) return;
    upload_.reset();
    uploadedTo_ = nullptr;
    if (!refusedBy_) uploadedTextures().erase(this);
}

SDL_Texture* Texture::sdlTextureFor(SDL_Renderer* renderer) const {
    if (!renderer) return nullptr;
    if (upload_ && uploadedTo_ == renderer) return upload_.get();
    if (refusedBy_ == renderer) return nullptr;
    dropUpload();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture) {
        refusedBy_ = renderer;
        uploadedTextures().insert(this);
        logTagged("texture", "cannot upload a texture of " + std::to_string(width_) + "x" +
                                 std::to_string(height_) + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels_.data(), width_ * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    upload_.reset(texture);
    uploadedTo_ = renderer;
    uploadedTextures().insert(this);
    return texture;
}

void Texture::releaseUploadsFor(SDL_Renderer* renderer) {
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
