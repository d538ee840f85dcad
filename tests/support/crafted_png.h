#pragma once

// A few dozen bytes that begin like a PNG of any size: signature, a valid
// IHDR chunk, one tiny IDAT and IEND. What a decompression bomb looks like
// to a reader that trusts the header.

#include <zlib.h>

#include <cstdint>
#include <string>

namespace tessarine::test {

inline std::string pngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    const auto put32 = [&chunk](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((v >> shift) & 0xFF);
    };
    put32(static_cast<uint32_t>(data.size()));
    const std::string typed = type + data;
    chunk += typed;
    put32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
    return chunk;
}

inline std::string pngClaiming(uint32_t width, uint32_t height) {
    std::string header;
    for (const uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((v >> shift) & 0xFF);
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    // Deflate of a few zero bytes: the rest of the picture is "missing".
    const std::string idat("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", idat) +
           pngChunk("IEND", "");
}

}  // namespace tessarine::test
