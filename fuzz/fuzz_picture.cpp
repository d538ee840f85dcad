// Pictures from outside (deal banners, cached files): header first, then
// the decoder, within the pixel limit banners get.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)engine::pictureSizeOf(bytes);
    engine::Image image;
    if (image.initWithBytes(bytes, "fuzz", 2048 * 2048)) (void)image.pixelAt(0, 0);
    return 0;
}
