#pragma once

// Packs many small pictures into one atlas texture: shelves of equal-height
// rows, tallest pictures first, with a transparent gutter around every frame
// so that filtering never pulls in a neighbour's pixels.

#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/atlas_writer.h"
#include "engine/render/image.h"

namespace atlas_packer {

struct Picture {
    std::string name;
    engine::Image image;
};

struct PackedAtlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;                    // width * height * 4, rows from the top
    std::vector<engine::AtlasFrameEntry> frames;  // in the order of the input
};

// nullopt when a picture is empty or wider than the texture.
std::optional<PackedAtlas> pack(const std::vector<Picture>& pictures, int textureWidth, int gutter);

// PNG bytes with the alpha channel kept (the atlas is mostly transparent).
std::optional<std::string> encodeRgbaPng(const PackedAtlas& atlas);

}  // namespace atlas_packer
