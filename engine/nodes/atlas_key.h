#pragma once

// The content key of the packed texture atlases: 128 bits given as four
// 32-bit parts. The host sets it once at launch, before any atlas is loaded;
// until then atlas textures do not open.

#include <array>
#include <cstdint>

namespace engine {

using AtlasKey = std::array<uint32_t, 4>;

void setAtlasContentKey(uint32_t k0, uint32_t k1, uint32_t k2, uint32_t k3);
AtlasKey atlasContentKey();

}  // namespace engine
