#pragma once

// Named sprite frames of the loaded atlases. An atlas is a frame list (an
// XML property list) and one texture file, normally packed and encrypted
// (atlas_texture.h); a plain PNG works too, for development. A frame list
// or texture that cannot be read, a wrong content key or a damaged file
// registers no frame at all: callers then fall back to image files.
//
// Frame list layout:
//   frames    dict: frame name -> dict with integers "x", "y", "w", "h" (the
//             rectangle in texture pixels from the top-left) and optionally
//             "offsetX", "offsetY", "sourceW", "sourceH" (see sprite_frame.h)
//   metadata  dict: "texture" (file name), "size" ("{w,h}")

#include <string>
#include <unordered_map>

#include "engine/base/ref.h"

namespace engine {

class SpriteFrame;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // `textureName` empty: the metadata's texture, next to the frame list.
    // Returns the number of frames registered (0 on any failure, one log line).
    int addSpriteFramesWithFile(const std::string& plistName, const std::string& textureName);
    int addSpriteFramesWithFile(const std::string& plistName) { return addSpriteFramesWithFile(plistName, ""); }

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    void removeAll() { removeSpriteFrames(); }
    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
