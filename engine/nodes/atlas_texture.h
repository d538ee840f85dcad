#pragma once

// The packed atlas texture file. The PNG of the atlas is compressed with zlib
// and encrypted with AES-128-CTR under the content key, and the whole file is
// sealed with an HMAC-SHA256, so a wrong key and a damaged file are both
// caught before anything is decoded.
//
//   offset  size  field
//   0       4     magic "TSAT"
//   4       4     format version (1), little-endian
//   8       4     length N of the encrypted payload, little-endian
//   12      16    random IV (the initial counter block)
//   28      N     encrypted payload: PNG length (4 bytes, little-endian), then
//                 the zlib stream of the PNG
//   28 + N  32    HMAC-SHA256 of bytes 0 .. 28 + N under SHA-256("TSAT/mac" || key)
//
// The key's bytes are its four parts, each big-endian, in order.

#include <optional>
#include <string>

#include "engine/nodes/atlas_key.h"

namespace engine {

inline constexpr char kAtlasTextureMagic[4] = {'T', 'S', 'A', 'T'};

// True when the bytes start like a packed atlas texture.
bool looksLikeAtlasTexture(const std::string& bytes);

// The sealed file for the PNG bytes; nullopt (one log line) on failure.
std::optional<std::string> sealAtlasTexture(const std::string& pngBytes, const AtlasKey& key);

// The PNG bytes; nullopt with one log line saying why (not a packed texture,
// unknown version, truncated, wrong key or damaged, bad compressed data).
std::optional<std::string> openAtlasTexture(const std::string& fileBytes, const AtlasKey& key);

}  // namespace engine
