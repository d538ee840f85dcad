#pragma once

// The writing side of the atlases, for the packer tool: the sealed texture
// file and the frame list that the sprite-frame cache reads.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/nodes/atlas_key.h"

namespace engine {

struct AtlasFrameEntry {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // texture pixels from the top-left
    // Trimmed pictures only: the original size and the centre offset (y-up);
    // left out of the file while sourceW or sourceH is 0.
    int offsetX = 0, offsetY = 0;
    int sourceW = 0, sourceH = 0;
};

class AtlasWriter {
public:
    // Compresses, encrypts and seals the PNG; writes atomically.
    static bool writeEncryptedTexture(const std::string& pngBytes, const AtlasKey& key,
                                      const std::string& path);

    // The frame list as property-list text.
    static std::string frameListText(const std::vector<AtlasFrameEntry>& frames,
                                     const std::string& textureFileName, int textureWidth,
                                     int textureHeight);
    static bool writeFrameList(const std::vector<AtlasFrameEntry>& frames,
                               const std::string& textureFileName, int textureWidth, int textureHeight,
                               const std::string& path);
};

}  // namespace engine
