/*
 * Turns a picture's name into a full path, hands back the texture held under that path, or else
 * reads and decodes the file and stores the result. A failed load stores nothing, so the next
 * request tries the file again. Keys given to the other methods are used as they stand, without
 * path lookup.
 */
#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/services/file_utils.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const std::string path = FileUtils::instance().fullPathForFilename(nameOrPath);
    if (path.empty()) {
        logTagged("texture", "image file not found: " + nameOrPath);
        return nullptr;
    }
    if (Texture* known = getTextureForKey(path)) return known;
    const auto bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        logTagged("texture", "cannot read image file: " + path);
        return nullptr;
    }
    Image image;
    if (!image.initWithBytes(*bytes, path)) return nullptr;
    Texture* texture = Texture::createWithImage(image);
    if (texture) textures_[path] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    // A null texture leaves the key's present entry alone; a non-null one replaces it.
    if (texture) textures_[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    const auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
