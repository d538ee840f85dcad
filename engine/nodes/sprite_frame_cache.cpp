/*
 * Loads atlas frame lists and keeps their frames by name for sprites to look up. Loading resolves
 * the list and its texture, decodes the texture, checks each frame against its size, and only then
 * registers anything. A list or texture that cannot be loaded therefore returns 0 and leaves the
 * existing frames as they were. Single malformed frames are counted and skipped without failing
 * the rest.
 */
#include "engine/nodes/sprite_frame_cache.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/nodes/atlas_texture.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/services/file_utils.h"
#include "engine/services/plist.h"

namespace engine {

namespace {

constexpr const char* kTag = "atlas";

int intField(const ValueMap& map, const char* key, int fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second.asInt();
}

bool hasField(const ValueMap& map, const char* key) { return map.find(key) != map.end(); }

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // Keeps the slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and a
    // bare "a.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Texture* loadAtlasTexture(const std::string& path) {
    FileUtils& files = FileUtils::instance();
    const auto bytes = files.readFile(path);
    if (!bytes) {
        logTagged(kTag, "cannot read atlas texture " + path);
        return nullptr;
    }
    Image image;
    // The content decides the route, not the file extension. A packed atlas is first opened into
    // PNG bytes, while other files go straight to the image decoder.
    if (looksLikeAtlasTexture(*bytes)) {
        const auto png = openAtlasTexture(*bytes, atlasContentKey());
        if (!png) return nullptr;  // already logged why
        if (!image.initWithBytes(*png, path)) return nullptr;
    } else if (!image.initWithBytes(*bytes, path)) {
        return nullptr;
    }
    return Texture::createWithImage(image);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    // Built on first use; C++ guarantees that this initialisation happens once even with several
    // threads.
    static SpriteFrameCache cache;
    return cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName) {
    FileUtils& files = FileUtils::instance();
    const std::string plistPath = files.fullPathForFilename(plistName);
    if (plistPath.empty()) {
        logTagged(kTag, "frame list not found: " + plistName);
        return 0;
    }
    const ValueMap root = readPlist(plistPath);
    const auto framesEntry = root.find("frames");
    if (framesEntry == root.end() || framesEntry->second.getType() != Value::Type::Map) {
        logTagged(kTag, "no frames in frame list " + plistPath);
        return 0;
    }

    std::string texturePath;
    // A texture name passed by the caller takes precedence. If it cannot be found, the metadata is
    // not tried as a fallback and loading stops below.
    if (!textureName.empty()) {
        texturePath = files.fullPathForFilename(textureName);
    } else {
        const auto meta = root.find("metadata");
        if (meta != root.end() && meta->second.getType() == Value::Type::Map) {
            const auto name = meta->second.asValueMap().find("texture");
            if (name != meta->second.asValueMap().end()) {
                const std::string beside = directoryOf(plistPath) + name->second.asString();
                // A texture next to the list is preferred over the general file lookup, so atlases
                // in different folders can use the same texture name.
                texturePath = files.isFileExist(beside) ? beside : files.fullPathForFilename(name->second.asString());
            }
        }
    }
    if (texturePath.empty()) {
        logTagged(kTag, "atlas texture not found for " + plistPath);
        return 0;
    }
    Texture* texture = loadAtlasTexture(texturePath);
    if (!texture) {
        logTagged(kTag, "no frames registered from " + plistPath);
        return 0;
    }

    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // Collected first and registered after the loop, once the whole list has been checked.
    std::vector<std::pair<std::string, SpriteFrame*>> parsed;
    int rejected = 0;
    for (const auto& [name, entry] : framesEntry->second.asValueMap()) {
        if (entry.getType() != Value::Type::Map) {
            ++rejected;
            continue;
        }
        const ValueMap& f = entry.asValueMap();
        // The defaults are deliberately invalid, -1 for a position and 0 for a size, so a missing
        // field fails the test below.
        const Rect rect(static_cast<float>(intField(f, "x", -1)), static_cast<float>(intField(f, "y", -1)),
                        static_cast<float>(intField(f, "w", 0)), static_cast<float>(intField(f, "h", 0)));
        // A frame may touch the texture's edge but not cross it: on a texture 128 wide, x = 96
        // with w = 32 ends at 128 and passes, while x = 100 ends at 132 and is rejected.
        if (!hasField(f, "x") || !hasField(f, "y") || rect.origin.x < 0 || rect.origin.y < 0 ||
            rect.size.width <= 0 || rect.size.height <= 0 || rect.getMaxX() > texW || rect.getMaxY() > texH) {
            ++rejected;
            continue;
        }
        // Without source sizes the frame counts as untrimmed and its original size is the
        // rectangle's. Zero or negative source sizes get the same treatment below.
        Size original(static_cast<float>(intField(f, "sourceW", static_cast<int>(rect.size.width))),
                      static_cast<float>(intField(f, "sourceH", static_cast<int>(rect.size.height))));
        if (original.width <= 0 || original.height <= 0) original = rect.size;
        const Vec2 offset(static_cast<float>(intField(f, "offsetX", 0)),
                          static_cast<float>(intField(f, "offsetY", 0)));
        parsed.emplace_back(name, SpriteFrame::create(texture, rect, offset, original));
    }
    if (rejected > 0) {
        logTagged(kTag, std::to_string(rejected) + " frames of " + plistPath + " lie outside the texture or are malformed");
    }
    // Stored under the resolved path, not the name the caller passed.
    TextureCache::instance().addTexture(texturePath, texture);
    for (auto& [name, frame] : parsed) addSpriteFrame(frame, name);
    return static_cast<int>(parsed.size());
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // A name already in use is overwritten, so the frame loaded last wins. Null frames and empty
    // names are ignored.
    if (frame && !name.empty()) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto found = frames_.find(name);
    // The cache keeps its own reference, so a caller that needs the frame beyond its removal from
    // the cache must retain it.
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
