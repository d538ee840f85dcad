#pragma once

// A decoded picture in memory: RGBA, 8 bits per channel, rows from the top.
// Decodes PNG and JPEG bytes (downloaded banners, asset files) and saves PNG
// or JPEG files (screenshots, cached banners). Every failure returns false
// and writes one log line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// The size a PNG or JPEG file says it has, read from its header alone.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> pictureSizeOf(const std::string& bytes);

class Image {
public:
    Image() = default;

    // A picture of 8192 x 8192 is 256 MB decoded; nothing the game draws
    // comes near it, and a small file that claims more is a decompression
    // bomb, refused before a pixel is decoded.
    static constexpr int64_t kMaxPixels = 8192LL * 8192LL;

    // PNG or JPEG bytes; `sourceName` names them in the log line. Refused
    // (false) before decoding when the header claims more than `maxPixels`.
    bool initWithBytes(const std::string& bytes, const std::string& sourceName = "",
                       int64_t maxPixels = kMaxPixels);
    // An asset name or a path, resolved through the file utilities.
    bool initWithFile(const std::string& nameOrPath);
    // Copies width * height * 4 bytes.
    bool initWithPixels(int width, int height, const uint8_t* rgba);

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return pixels_; }
    // (x, y) from the top-left; transparent black outside the picture.
    Color4B pixelAt(int x, int y) const;

    // The encoded file in memory; nullopt (and one log line) on failure.
    // PNG is written without alpha: screenshots and banners are opaque.
    std::optional<std::string> encodePng() const;
    std::optional<std::string> encodeJpeg(int quality = 90) const;
    // PNG with the alpha channel, for pictures that are drawn over others
    // (the packed atlases).
    std::optional<std::string> encodePngWithAlpha() const;

    // Written atomically through the file utilities.
    bool saveToPng(const std::string& path) const;
    bool saveToJpeg(const std::string& path, int quality = 90) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
