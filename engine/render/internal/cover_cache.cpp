/*
 * Finds the entry for a key by scanning a short vector and stamps it with the frame, which
 * eviction and ageing go by. Status, texture and box are left for the caller to fill in. The
 * returned reference points into the vector, so use it before the next lookUp, age or clear.
 */
#include "engine/render/internal/cover_cache.h"

#include <algorithm>

namespace engine {

namespace {
// About two seconds at 60 frames a second.
constexpr unsigned kUnusedFrames = 120;
// Each ready entry holds a screen-sized texture.
constexpr std::size_t kMostEntries = 4;

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.uv == b.uv && a.color == b.color;
}
}  // namespace

bool CoverKey::operator==(const CoverKey& other) const {
    if (texture != other.texture || indices != other.indices || screenWidth != other.screenWidth ||
        screenHeight != other.screenHeight || clip.x != other.clip.x || clip.y != other.clip.y ||
        clip.w != other.clip.w || clip.h != other.clip.h) {
        return false;
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!sameVertex(corners[i], other.corners[i])) return false;
    }
    return true;
}

CoverCache::Entry& CoverCache::lookUp(const CoverKey& key, unsigned frame) {
    for (Entry& entry : entries_) {
        if (entry.key == key) {
            entry.lastFrame = frame;
            return entry;
        }
    }
    if (entries_.size() >= kMostEntries) {
        // Erasing the entry asked for longest ago also destroys its texture.
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.lastFrame < b.lastFrame;
        });
        entries_.erase(oldest);
    }
    Entry& entry = entries_.emplace_back();
    entry.key = key;
    entry.firstFrame = frame;
    entry.lastFrame = frame;
    return entry;
}

void CoverCache::age(unsigned frame) {
    // Unsigned subtraction stays right when the frame counter wraps. An entry last used on frame
    // 10 survives frame 130 and goes on 131.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [frame](const Entry& e) { return frame - e.lastFrame > kUnusedFrames; }),
                   entries_.end());
}

}  // namespace engine
