#include "tools/validator/line_cache.h"

#include <algorithm>
#include <cstring>

namespace validator {

namespace {
// Powers of two. The table starts small, since most puzzles need few lines
// kept, and doubles while at most half full.
constexpr std::size_t kFirstSlots = 1 << 10;
constexpr std::size_t kMostSlots = 1 << 20;
constexpr std::size_t kMostBytes = 64u << 20;
}  // namespace

std::uint64_t LineCache::hashOf(int line, const CellMask* in, int length) {
    // 64-bit FNV-1a over eight cells at a time, then a final mix.
    std::uint64_t h = 0xcbf29ce484222325ull ^ static_cast<std::uint64_t>(line);
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < length; ++i) h = (h ^ in[i]) * 0x100000001b3ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

std::size_t LineCache::findSlot(std::uint64_t hash, int line, const CellMask* in, int length) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    for (;;) {
        const Slot& s = slots_[i];
        if (s.line < 0) return i;
        if (s.hash == hash && s.line == line && s.length == length &&
            std::equal(in, in + length, bytes_.data() + s.offset)) {
            return i;
        }
        i = (i + 1) & mask;
    }
}

int LineCache::find(int line, const CellMask* in, int length, CellMask* out) const {
    if (slots_.empty()) return -1;
    const Slot& s = slots_[findSlot(hashOf(line, in, length), line, in, length)];
    if (s.line < 0) return -1;
    if (!s.ok) return 0;
    std::copy(bytes_.data() + s.offset + length, bytes_.data() + s.offset + 2 * length, out);
    return 1;
}

void LineCache::store(int line, const CellMask* in, int length, bool ok, const CellMask* out) {
    if (slots_.empty()) slots_.resize(kFirstSlots);
    if (2 * (used_ + 1) > slots_.size()) {
        if (slots_.size() < kMostSlots) {
            grow();
        } else {
            reset();
        }
    }
    if (bytes_.size() + 2 * static_cast<std::size_t>(length) > kMostBytes) reset();
    const std::uint64_t hash = hashOf(line, in, length);
    Slot& s = slots_[findSlot(hash, line, in, length)];
    if (s.line >= 0) return;  // known already
    s.hash = hash;
    s.line = line;
    s.length = static_cast<std::uint16_t>(length);
    s.ok = ok;
    s.offset = static_cast<std::uint32_t>(bytes_.size());
    bytes_.insert(bytes_.end(), in, in + length);
    if (ok) {
        bytes_.insert(bytes_.end(), out, out + length);
    } else {
        bytes_.resize(bytes_.size() + static_cast<std::size_t>(length));
    }
    ++used_;
}

void LineCache::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.line < 0) continue;
        std::size_t i = static_cast<std::size_t>(s.hash) & mask;
        while (slots_[i].line >= 0) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void LineCache::reset() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    bytes_.clear();
    used_ = 0;
}

// A slot a key: a newer line takes the place of an older one. Tables four
// times larger kept more lines and gained nothing measurable on 30 x 30
// boards; a miss costs one word-parallel solve.
constexpr std::size_t kMostBitSlots = 1 << 16;

void BitLineCache::store(int line, std::uint64_t filled, std::uint64_t blank, bool ok, std::uint64_t answerFilled,
                         std::uint64_t answerBlank) {
    if (slots_.empty()) slots_.resize(kFirstSlots);
    // Most puzzles need few lines kept: the table starts small and doubles
    // while it has room, keeping what it holds.
    if (2 * (used_ + 1) > slots_.size() && slots_.size() < kMostBitSlots) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.line >= 0) slots_[slotOf(s.line, s.filled, s.blank)] = s;
    }
    Slot& s = slots_[slotOf(line, filled, blank)];
    if (s.line < 0) ++used_;
    s = Slot{filled, blank, answerFilled, answerBlank, line, static_cast<std::uint8_t>(ok)};
}

}  // namespace validator
