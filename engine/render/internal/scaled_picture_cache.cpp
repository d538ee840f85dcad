/*
 * Decides for each quad whether to draw it, make a copy or reuse one, within a memory budget. A
 * lookup records the sighting; after a Make answer the caller passes the result to keep under the
 * same key. The byte and copy counts must change together with the stored copies, or the budget
 * drifts.
 */
#include "engine/render/internal/scaled_picture_cache.h"

#include <cstring>

namespace engine {

namespace {
// Half a second at 60 frames a second: longer than any pause between two
// frames of one picture, short enough that a zoom's old sizes go soon.
constexpr unsigned kUnusedFrames = 30;

// Four bytes a pixel: a 100 x 50 copy counts as 20000.
std::size_t bytesOf(const ScaledPictureKey& key) {
    return static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
}

uint64_t mix(uint64_t h, uint64_t part) { return (h ^ part) * 0x100000001B3ull; }

uint32_t bitsOf(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
}  // namespace

bool ScaledPictureKey::operator==(const ScaledPictureKey& other) const {
    if (texture != other.texture || width != other.width || height != other.height) return false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vertex& a = corners[i];
        const Vertex& b = other.corners[i];
        if (!(a.position == b.position) || !(a.uv == b.uv) || !(a.color == b.color)) return false;
    }
    return true;
}

// Colour is left out, so quads differing only in colour collide and operator== tells them apart.
std::size_t ScaledPictureCache::KeyHash::operator()(const ScaledPictureKey& key) const {
    uint64_t h = mix(0xCBF29CE484222325ull, key.texture);
    h = mix(h, static_cast<uint64_t>(key.width) << 32 | static_cast<uint32_t>(key.height));
    for (const Vertex& v : key.corners) {
        h = mix(h, bitsOf(v.position.x));
        h = mix(h, bitsOf(v.position.y));
        h = mix(h, bitsOf(v.uv.x));
        h = mix(h, bitsOf(v.uv.y));
    }
    // Multiplying carries bits only upwards, so the high ones are folded back into the low ones.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

ScaledPictureCache::Answer ScaledPictureCache::find(const ScaledPictureKey& key, unsigned frame) {
    if (key.width <= 0 || key.height <= 0) return {};
    auto [it, made] = entries_.try_emplace(key);
    Entry& entry = it->second;
    if (made) entry.firstFrame = frame;
    entry.lastFrame = frame;
    if (entry.copy) return {Verdict::Copy, entry.copy.get()};
    // A quad drawn several times within its first frame still gets Draw.
    if (entry.refused || entry.firstFrame == frame) return {};
    // Asked again once older copies are gone.
    if (bytes_ + bytesOf(key) > byteBound_) return {};
    return {Verdict::Make, nullptr};
}

void ScaledPictureCache::keep(const ScaledPictureKey& key, sdl::TexturePtr copy) {
    const auto it = entries_.find(key);
    // A second copy for a key is destroyed with the argument, uncounted.
    if (it == entries_.end() || it->second.copy) return;
    if (!copy) {
        it->second.refused = true;
        return;
    }
    it->second.copy = std::move(copy);
    bytes_ += bytesOf(key);
    ++copies_;
}

void ScaledPictureCache::age(unsigned frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastFrame > kUnusedFrames) {
            if (it->second.copy) {
                // Must come before the erase, since the size is read from the entry's key.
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
