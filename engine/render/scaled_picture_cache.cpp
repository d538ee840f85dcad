/*
 * Keeps pictures resampled to their drawn size as renderer textures, so later frames can copy them
 * without scaling. A lookup records the sighting, and from a later frame on it scales the texels,
 * converts them to the frame's format and uploads them if the byte bound allows. Ageing once a
 * frame drops entries no longer asked for and gives their bytes back. The key does not name the
 * renderer, so one cache serves one renderer until it is cleared.
 */
#include "engine/render/scaled_picture_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Half a second at 60 frames a second: longer than any pause between two
// frames of one picture, shorter than a zoom keeps its old size useful.
constexpr unsigned kUnusedFrames = 30;

// Four bytes a pixel, so 32 x 32 takes 4096. The sides are widened before multiplying, which keeps
// the product out of int range limits.
std::size_t bytesOf(const ScaledPictureKey& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
}
}  // namespace

bool ScaledPictureKey::operator==(const ScaledPictureKey& other) const {
    return texture == other.texture && source.x == other.source.x && source.y == other.source.y &&
           source.w == other.source.w && source.h == other.source.h && width == other.width &&
           height == other.height && flipX == other.flipX && flipY == other.flipY;
}

// Mixes in the same fields that equality compares, so equal keys hash alike; the two flips share
// one number from 0 to 3. The closing shift brings high bits down, since multiplying only carries
// them upwards.
std::size_t ScaledPictureCache::KeyHash::operator()(const ScaledPictureKey& key) const {
    uint64_t h = key.texture * 0x9E3779B97F4A7C15ull;
    for (const int part : {key.source.x, key.source.y, key.source.w, key.source.h, key.width, key.height,
                           (key.flipX ? 1 : 0) | (key.flipY ? 2 : 0)}) {
        h = (h ^ static_cast<uint32_t>(part)) * 0x100000001B3ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::vector<uint8_t> ScaledPictureCache::scale(const Texture& texture, const ScaledPictureKey& key) {
    std::vector<uint8_t> out(bytesOf(key));
    if (out.empty() || key.source.w <= 0 || key.source.h <= 0) return out;
    // The software renderer's pick for a stretched quad: pixel k of n takes
    // texel floor((k + 1/2) * (w - 1) / n), so the last texel only shows
    // when enlarging; mirroring mirrors the pixels, not the picks.
    const auto pick = [](int k, int texels, int pixels) {
        // With 4 texels over 8 pixels the picks are 0, 0, 0, 1, 1, 2, 2, 2. They stay inside the
        // source rectangle, so the reads below need only that rectangle to lie within the texture.
        return static_cast<int>(std::floor((k + 0.5) * (texels - 1) / static_cast<double>(pixels)));
    };
    const std::vector<uint8_t>& in = texture.pixels();
    const int wide = texture.getPixelsWide();
    for (int y = 0; y < key.height; ++y) {
        const int sy = key.source.y + pick(y, key.source.h, key.height);
        const int row = key.flipY ? key.height - 1 - y : y;
        uint8_t* target = out.data() + static_cast<std::size_t>(row) * key.width * 4;
        for (int x = 0; x < key.width; ++x) {
            const int sx = key.source.x + pick(x, key.source.w, key.width);
            const int column = key.flipX ? key.width - 1 - x : x;
            const uint8_t* texel = in.data() + (static_cast<std::size_t>(sy) * wide + sx) * 4;
            std::copy(texel, texel + 4, target + static_cast<std::size_t>(column) * 4);
        }
    }
    return out;
}

SDL_Texture* ScaledPictureCache::find(SDL_Renderer* renderer, const Texture& texture, const ScaledPictureKey& key,
                                      unsigned frame) {
    // Turned away before an entry is made: scale() reads texels without bounds checks of its own.
    if (key.width <= 0 || key.height <= 0 || key.source.w <= 0 || key.source.h <= 0 || key.source.x < 0 ||
        key.source.y < 0 || key.source.x + key.source.w > texture.getPixelsWide() ||
        key.source.y + key.source.h > texture.getPixelsHigh()) {
        return nullptr;
    }
    auto [it, made] = entries_.try_emplace(key);
    Entry& entry = it->second;
    if (made) entry.firstFrame = frame;
    // Refreshed even when no copy comes of it, so a picture still being drawn keeps its first
    // sighting and any refusal.
    entry.lastFrame = frame;
    if (entry.copy) return entry.copy.get();
    // First seen on frame 10, a picture gets its copy on frame 11 at the earliest, however often
    // frame 10 draws it.
    if (entry.refused || entry.firstFrame == frame) return nullptr;
    const std::size_t size = bytesOf(key);
    if (bytes_ + size > byteBound_) return nullptr;  // asked again once older copies are gone

    const std::vector<uint8_t> rgba = scale(texture, key);
    std::vector<uint8_t> converted(rgba.size());
    SDL_ConvertPixels(key.width, key.height, SDL_PIXELFORMAT_RGBA32, rgba.data(), key.width * 4, kFramePixelFormat,
                      converted.data(), key.width * 4);
    sdl::TexturePtr copy(
        SDL_CreateTexture(renderer, kFramePixelFormat, SDL_TEXTUREACCESS_STATIC, key.width, key.height));
    if (!copy || SDL_UpdateTexture(copy.get(), nullptr, converted.data(), key.width * 4) != 0) {
        // Remembered so that a failed upload is not scaled and tried again each frame; it is
        // forgotten when the entry ages out.
        entry.refused = true;
        return nullptr;
    }
    entry.copy = std::move(copy);
    // Counted only once the upload has succeeded, by the same size that age() later subtracts.
    bytes_ += size;
    ++copies_;
    return entry.copy.get();
}

void ScaledPictureCache::age(unsigned frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Last drawn on frame 100, an entry survives frame 130 and goes on 131. The unsigned
        // difference stays right when the frame counter wraps.
        if (frame - it->second.lastFrame > kUnusedFrames) {
            if (it->second.copy) {
                bytes_ -= bytesOf(it->first);
                --copies_;
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledPictureCache::clear() {
    entries_.clear();
    bytes_ = 0;
    copies_ = 0;
}

}  // namespace engine
