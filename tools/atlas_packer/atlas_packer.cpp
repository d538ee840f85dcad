/*
 * Places pictures on shelves in a texture of fixed width, copies their pixels into one RGBA
 * buffer, and encodes that buffer as a PNG in memory. pack checks every picture before it places
 * the first one, and sorts indices instead of pictures, so placement goes by size while the frames
 * stay in input order. encodeRgbaPng takes the finished atlas and lends its pixels to SDL without
 * copying them. Both return nullopt on failure.
 */
#include "tools/atlas_packer/atlas_packer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"

namespace atlas_packer {

namespace {

constexpr const char* kTag = "atlas-packer";

// Frees the surface on every return path. SDL leaves the pixels alone when a surface was created
// from an existing buffer, so the atlas keeps its data.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

std::optional<PackedAtlas> pack(const std::vector<Picture>& pictures, int textureWidth, int gutter) {
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    for (const Picture& p : pictures) {
        // The gutter counts on both sides: at width 512 and gutter 2, the widest picture that fits
        // has 508 pixels. After this check an empty shelf has room for each picture, so the
        // placing loop cannot fail.
        if (p.image.empty() || p.image.width() + 2 * gutter > textureWidth) {
            engine::logTagged(kTag, "cannot place " + p.name);
            return std::nullopt;
        }
    }
    // Tallest first, then widest, then by name so that reruns give the same layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto& ia = pictures[a].image;
        const auto& ib = pictures[b].image;
        if (ia.height() != ib.height()) return ia.height() > ib.height();
        if (ia.width() != ib.width()) return ia.width() > ib.width();
        return pictures[a].name < pictures[b].name;
    });

    PackedAtlas atlas;
    atlas.width = textureWidth;
    atlas.frames.resize(pictures.size());
    // x and y are the corner of the next free cell, and shelf is the tallest cell in the current
    // row. With width 20, gutter 2 and square pictures of 10, 6 and 4, the cells are 14, 10 and 8
    // wide: the frames land at (2,2), (2,16) and (12,16), and the height is 14 + 10 = 24.
    int x = 0, y = 0, shelf = 0;
    for (size_t index : order) {
        const engine::Image& img = pictures[index].image;
        const int w = img.width() + 2 * gutter;
        const int h = img.height() + 2 * gutter;
        if (x + w > textureWidth) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        engine::AtlasFrameEntry& f = atlas.frames[index];
        f.name = pictures[index].name;
        f.x = x + gutter;
        f.y = y + gutter;
        f.w = img.width();
        f.h = img.height();
        x += w;
        shelf = std::max(shelf, h);
    }
    // The last shelf has not been added to y yet. The minimum of 1 keeps the texture from having
    // no height when there are no pictures.
    atlas.height = std::max(1, y + shelf);
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const engine::Image& img = pictures[i].image;
        const engine::AtlasFrameEntry& f = atlas.frames[i];
        for (int row = 0; row < img.height(); ++row) {
            // Copied row by row because a row of the atlas is longer in memory than a row of the
            // picture.
            std::memcpy(&atlas.rgba[(static_cast<size_t>(f.y + row) * atlas.width + f.x) * 4],
                        &img.rgba()[static_cast<size_t>(row) * img.width() * 4],
                        static_cast<size_t>(img.width()) * 4);
        }
    }
    return atlas;
}

std::optional<std::string> encodeRgbaPng(const PackedAtlas& atlas) {
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(atlas.rgba.data()), atlas.width, atlas.height, 32, atlas.width * 4,
        SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        engine::logTagged(kTag, std::string("cannot wrap the atlas pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    std::string bytes;
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return std::nullopt;
    sink->hidden.unknown.data1 = &bytes;
    // An SDL2 write callback returns the number of objects written, not bytes, hence count.
    sink->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The last argument hands the sink over: SDL_image closes it, which runs the close callback
    // and frees it, so it must not be used afterwards. The bytes stay in the local string.
    if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0 || bytes.empty()) {
        engine::logTagged(kTag, std::string("cannot encode the atlas PNG: ") + IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace atlas_packer
