#pragma once

// Textures loaded from image files, kept by the full path of their file so
// that one picture found under two names is loaded once.

#include <string>
#include <unordered_map>

#include "engine/base/ref.h"

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache& instance();

    // Loads the image file on first use; null (one log line) when the file is
    // missing or not a picture.
    Texture* addImage(const std::string& nameOrPath);
    // Registers a texture made elsewhere (atlases, generated pictures).
    void addTexture(const std::string& key, Texture* texture);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace engine
