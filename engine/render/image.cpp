/*
 * Turns PNG or JPEG bytes into tightly packed RGBA rows, and such rows back into encoded files.
 * Loading goes from path to bytes to a header check and on to the format's decoder; the members
 * are set only after the last check, so a failed load leaves the earlier picture in place. Saving
 * goes the other way: the pixels become an SDL surface, a saver writes it into a StringSink
 * through a custom SDL stream, and only a finished string is handed on to be written to disk.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/internal/sdl_handles.h"
#include "engine/services/file_utils.h"

namespace engine {

namespace {

constexpr const char* kTag = "image";

// An SDL stream that appends to a string, so encoders can write to memory
// and the file is then replaced atomically in one go.
struct StringSink {
    std::string bytes;
    // Next byte to read or write. A seek may put it past the end of bytes, but never below zero.
    Sint64 position = 0;
};

Sint64 sinkSize(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<StringSink*>(ops->hidden.unknown.data1)->bytes.size());
}

// With RW_SEEK_SET the base stays 0. A target before the start returns -1 and leaves the position
// alone; one past the end is accepted, and a later write fills the gap with zero bytes.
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

// Counts in whole items, as SDL expects: with 10 bytes left, a request for 5 items of 4 bytes
// copies 2 items and moves on by 8. At or past the end it returns 0.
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

// Overwrites what lies at the position and grows the string only for the part beyond its end: with
// 100 bytes held and the position at 90, 4 items of 5 bytes end at 110, so 10 are replaced and 10
// added.
size_t sinkWrite(SDL_RWops* ops, const void* ptr, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(ops->hidden.unknown.data1);
    const size_t total = size * count;
    const size_t end = static_cast<size_t>(sink->position) + total;
    if (sink->bytes.size() < end) sink->bytes.resize(end);
    std::memcpy(sink->bytes.data() + sink->position, ptr, total);
    sink->position = static_cast<Sint64>(end);
    return count;
}

// Frees only the stream object. The string belongs to the StringSink, so the encoded bytes can
// still be taken after the saver has closed the stream.
int sinkClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

// The stream keeps a bare pointer to the sink, which must therefore stay where it is until the
// stream is closed.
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
        // SDL may pad its rows, so each one is found through pitch: 5 pixels take 15 bytes, but
        // the next row can start at 16.
        auto* row = static_cast<uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is dropped, not blended in: a see-through pixel is saved with its
            // stored colour.
            const uint8_t* p = src + (static_cast<size_t>(y) * image.width() + x) * 4;
            row[x * 3 + 0] = p[0];
            row[x * 3 + 1] = p[1];
            row[x * 3 + 2] = p[2];
        }
    }
    return rgb;
}

// The caller must make sure that at + count stays within bytes. The cast to uint8_t keeps a byte
// above 127 from being sign-extended: 00 00 01 2C gives 300.
uint32_t bigEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::optional<PictureSize> pngSize(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The IHDR chunk must come first: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    const uint32_t w = bigEndian(bytes, 16, 4), h = bigEndian(bytes, 20, 4);
    // The upper limit keeps both numbers within a positive int for the casts below.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

// Every chunk lies inside the file and the last one is IEND. SDL_image's
// PNG reader ignores short reads, so without this a chunk that claims more
// bytes than the file holds is read on, through garbage, for minutes.
bool pngChunksFit(const std::string& bytes) {
    // Starts behind the 8-byte signature. Each chunk takes 12 bytes besides its data (length,
    // type, checksum), so an IHDR with 13 data bytes leads from 8 to 33.
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = bigEndian(bytes, at, 4);
        // The loop condition guarantees at least 12 bytes from here on, so the subtraction cannot
        // wrap below zero.
        if (length > bytes.size() - at - 12) return false;
        if (bytes.compare(at + 4, 4, "IEND") == 0) return true;
        at += 12 + length;
    }
    return false;
}

// Walks the segments up to the first frame header (SOFn), which holds the size.
std::optional<PictureSize> jpegSize(const std::string& bytes) {
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the frame header range but are no frame headers (C4 holds Huffman
        // tables), so their bytes must not be read as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker, length and sample precision take 5 bytes, then come height and width, in
            // that order: FF C0 00 11 08 01 E0 02 80 is 640 wide and 480 high.
            if (at + 9 > bytes.size()) return std::nullopt;
            const uint32_t h = bigEndian(bytes, at + 5, 2), w = bigEndian(bytes, at + 7, 2);
            if (w == 0 || h == 0) return std::nullopt;  // a height given later is not supported
            return PictureSize{static_cast<int>(w), static_cast<int>(h)};
        }
        // The length counts its own two bytes but not the marker's two.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> pictureSizeOf(const std::string& bytes) {
    if (auto png = pngSize(bytes)) return png;
    return jpegSize(bytes);
}

bool Image::initWithBytes(const std::string& bytes, const std::string& sourceName, int64_t maxPixels) {
    const std::string what = sourceName.empty() ? std::string() : " " + sourceName;
    if (bytes.empty()) {
        logTagged(kTag, "cannot decode empty picture" + what);
        return false;
    }
    // Only the two formats the game uses, and only at a size it can hold:
    // the header says how large the picture is before anything is decoded.
    const std::optional<PictureSize> size = pictureSizeOf(bytes);
    if (!size) {
        logTagged(kTag, "cannot decode picture" + what + ": not a PNG or JPEG file");
        return false;
    }
    // Multiplied in 64 bits, since two large int sides would overflow. Exactly maxPixels still
    // passes: by default 8192 x 8192 is accepted and 8193 x 8192 refused.
    if (static_cast<int64_t>(size->width) * size->height > maxPixels) {
        logTagged(kTag, "refusing picture" + what + ": " + std::to_string(size->width) + " x " +
                            std::to_string(size->height) + " pixels is more than " + std::to_string(maxPixels));
        return false;
    }
    // The format's own decoder, never SDL_image's guess: a JPEG header that
    // goes on like an SVG file would otherwise reach the SVG parser.
    const bool png = bytes[0] != static_cast<char>(0xFF);
    if (png && !pngChunksFit(bytes)) {
        logTagged(kTag, "cannot decode picture" + what + ": a chunk runs past the end of the file");
        return false;
    }
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> src(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    // These loaders leave the stream open, so src closes it on every way out.
    sdl::SurfacePtr decoded(!src ? nullptr : png ? IMG_LoadPNG_RW(src.get()) : IMG_LoadJPG_RW(src.get()));
    if (!decoded) {
        logTagged(kTag, "cannot decode picture" + what + ": " + IMG_GetError());
        return false;
    }
    sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        logTagged(kTag, "cannot convert picture" + what + ": " + SDL_GetError());
        return false;
    }
    // The decoder goes by the whole file; a header that lied is caught here.
    if (rgba->w != size->width || rgba->h != size->height) {
        logTagged(kTag, "cannot decode picture" + what + ": its header and its pixels disagree");
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    // Copied row by row because the surface's pitch may be wider than width * 4, while pixels_ has
    // no gaps.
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
    // The buffer must hold the full width * height * 4 bytes with no padding between rows; its
    // length cannot be checked here.
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // In a picture 10 wide, (3, 2) is pixel 23 and starts at byte 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

namespace {

// Runs one of SDL_image's savers into memory; `what` names the format for the log.
template <class Saver>
std::optional<std::string> encodeSurface(SDL_Surface* surface, const char* what, Saver save) {
    StringSink sink;
    // A surface that could not be made yields no stream, so that failure ends in the same log line
    // and nullopt as a failed save.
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
    // The last argument makes the saver close the stream itself, which is why encodeSurface never
    // does.
    return encodeSurface(rgb.get(), "PNG", [](SDL_Surface* s, SDL_RWops* dst) { return IMG_SavePNG_RW(s, dst, 1); });
}

std::optional<std::string> Image::encodePngWithAlpha() const {
    if (empty()) {
        logTagged(kTag, "cannot encode an empty picture");
        return std::nullopt;
    }
    // Wraps pixels_ without copying. SDL does not free memory it was lent, and the surface is gone
    // before this method returns.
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
    // Nothing is written when encoding failed, so a file already at the path is left as it was.
    return bytes && FileUtils::instance().writeFileAtomically(path, *bytes);
}

bool Image::saveToJpeg(const std::string& path, int quality) const {
    const auto bytes = encodeJpeg(quality);
    return bytes && FileUtils::instance().writeFileAtomically(path, *bytes);
}

}  // namespace engine
