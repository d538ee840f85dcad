#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/sdl_handles.h"
#include "engine/services/file_utils.h"

namespace engine {

namespace {

constexpr const char* kTag = "image";

// An SDL stream that appends to a string, so encoders can write to memory
// and the file is then replaced atomically in one go.
struct StringSink {
    std::string bytes;
    Sint64 position = 0;
};

Sint64 sinkSize(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<StringSink*>(ops->hidden.unknown.data1)->bytes.size());
}

Sint64 sinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    auto* sink = static_cast<StringSink*>(ops->hidden.unknown.data1);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = sink->position;
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(sink->bytes.size());
    const Sint64 target = base + offset;
    if (target < 0) return -1;
    sink->position = target;
    return target;
}

size_t sinkRead(SDL_RWops* ops, void* ptr, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(ops->hidden.unknown.data1);
    const size_t available = sink->position < static_cast<Sint64>(sink->bytes.size())
                                 ? sink->bytes.size() - static_cast<size_t>(sink->position)
                                 : 0;
    if (size == 0) return 0;
    const size_t n = std::min(count, available / size);
    std::memcpy(ptr, sink->bytes.data() + sink->position, n * size);
    sink->position += static_cast<Sint64>(n * size);
    return n;
}

size_t sinkWrite(SDL_RWops* ops, const void* ptr, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(ops->hidden.unknown.data1);
    const size_t total = size * count;
    const size_t end = static_cast<size_t>(sink->position) + total;
    if (sink->bytes.size() < end) sink->bytes.resize(end);
    std::memcpy(sink->bytes.data() + sink->position, ptr, total);
    sink->position = static_cast<Sint64>(end);
    return count;
}

int sinkClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

SDL_RWops* openSink(StringSink& sink) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) return nullptr;
    ops->size = sinkSize;
    ops->seek = sinkSeek;
    ops->read = sinkRead;
    ops->write = sinkWrite;
    ops->close = sinkClose;
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &sink;
    return ops;
}

// An opaque RGB copy: the saved files carry no alpha.
sdl::SurfacePtr rgbSurface(const Image& image) {
    sdl::SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 24,
                                                       SDL_PIXELFORMAT_RGB24));
    if (!rgb) return nullptr;
    const uint8_t* src = image.rgba().data();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = static_cast<uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t* p = src + (static_cast<size_t>(y) * image.width() + x) * 4;
            row[x * 3 + 0] = p[0];
            row[x * 3 + 1] = p[1];
            row[x * 3 + 2] = p[2];
        }
    }
    return rgb;
}

}  // namespace

bool Image::initWithBytes(const std::string& bytes, const std::string& sourceName) {
    const std::string what = sourceName.empty() ? std::string() : " " + sourceName;
    if (bytes.empty()) {
        logTagged(kTag, "cannot decode empty picture" + what);
        return false;
    }
    SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    sdl::SurfacePtr decoded(src ? IMG_Load_RW(src, 1) : nullptr);
    if (!decoded) {
        logTagged(kTag, "cannot decode picture" + what + ": " + IMG_GetError());
        return false;
    }
    sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        logTagged(kTag, "cannot convert picture" + what + ": " + SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    return true;
}

bool Image::initWithFile(const std::string& nameOrPath) {
    const std::string path = FileUtils::instance().fullPathForFilename(nameOrPath);
    if (path.empty()) {
        logTagged(kTag, "no such picture: " + nameOrPath);
        return false;
    }
    const auto bytes = FileUtils::instance().readFile(path);
    if (!bytes) {
        logTagged(kTag, "cannot read picture: " + path);
        return false;
    }
    return initWithBytes(*bytes, path);
}

bool Image::initWithPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        logTagged(kTag, "refusing a picture without pixels");
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

namespace {

// Runs one of SDL_image's savers into memory; `what` names the format for the log.
template <class Saver>
std::optional<std::string> encodeSurface(SDL_Surface* surface, const char* what, Saver save) {
    StringSink sink;
    SDL_RWops* dst = surface ? openSink(sink) : nullptr;
    if (!dst || save(surface, dst) != 0 || sink.bytes.empty()) {
        logTagged(kTag, std::string("cannot encode ") + what + ": " + IMG_GetError());
        return std::nullopt;
    }
    return std::move(sink.bytes);
}

}  // namespace

std::optional<std::string> Image::encodePng() const {
    if (empty()) {
        logTagged(kTag, "cannot encode an empty picture");
        return std::nullopt;
    }
    sdl::SurfacePtr rgb = rgbSurface(*this);
    return encodeSurface(rgb.get(), "PNG", [](SDL_Surface* s, SDL_RWops* dst) { return IMG_SavePNG_RW(s, dst, 1); });
}

std::optional<std::string> Image::encodePngWithAlpha() const {
    if (empty()) {
        logTagged(kTag, "cannot encode an empty picture");
        return std::nullopt;
    }
    sdl::SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32));
    return encodeSurface(rgba.get(), "PNG", [](SDL_Surface* s, SDL_RWops* dst) { return IMG_SavePNG_RW(s, dst, 1); });
}

std::optional<std::string> Image::encodeJpeg(int quality) const {
    if (empty()) {
        logTagged(kTag, "cannot encode an empty picture");
        return std::nullopt;
    }
    sdl::SurfacePtr rgb = rgbSurface(*this);
    return encodeSurface(rgb.get(), "JPEG",
                         [quality](SDL_Surface* s, SDL_RWops* dst) { return IMG_SaveJPG_RW(s, dst, 1, quality); });
}

bool Image::saveToPng(const std::string& path) const {
    const auto bytes = encodePng();
    return bytes && FileUtils::instance().writeFileAtomically(path, *bytes);
}

bool Image::saveToJpeg(const std::string& path, int quality) const {
    const auto bytes = encodeJpeg(quality);
    return bytes && FileUtils::instance().writeFileAtomically(path, *bytes);
}

}  // namespace engine
