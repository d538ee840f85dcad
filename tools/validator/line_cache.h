#pragma once

// Answers of the line solver, kept: probing and search meet the same line
// states again and again. Entries are found by a 64-bit hash of the line
// number and its cells and confirmed by comparing the cells, so a collision
// can cost a solve but never give a wrong answer. One flat table and one
// byte arena, no allocation per entry; when full it starts again empty.

#include "tools/validator/puzzle.h"

#include <cstdint>
#include <vector>

namespace validator {

class LineCache {
public:
    // The answer for the line in `in`, copied into `out`; -1 when unknown,
    // 0 for a contradiction, 1 for an answer.
    int find(int line, const CellMask* in, int length, CellMask* out) const;
    // `out` is ignored when `ok` is false.
    void store(int line, const CellMask* in, int length, bool ok, const CellMask* out);

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0;  // into bytes_: the cells, then the answer
        std::int32_t line = -1;    // -1: empty
        std::uint16_t length = 0;
        std::uint8_t ok = 0;
    };
    static std::uint64_t hashOf(int line, const CellMask* in, int length);
    std::size_t findSlot(std::uint64_t hash, int line, const CellMask* in, int length) const;
    void grow();
    void reset();

    std::vector<Slot> slots_;
    std::vector<CellMask> bytes_;
    std::size_t used_ = 0;
};

// The same for lines held as two words (see solveBitWords): the key and the
// answer fit the slot, so nothing is kept beside the table, and a slot holds
// the last line whose hash led there.
class BitLineCache {
public:
    // The answer for the line, in place; -1 when unknown, 0 for a
    // contradiction, 1 for an answer.
    int find(int line, std::uint64_t& filled, std::uint64_t& blank) const {
        if (slots_.empty()) return -1;
        const Slot& s = slots_[slotOf(line, filled, blank)];
        if (s.line != line || s.filled != filled || s.blank != blank) return -1;
        if (!s.ok) return 0;
        filled = s.answerFilled;
        blank = s.answerBlank;
        return 1;
    }
    // The answer for the line `filled`, `blank`; ignored when `ok` is false.
    void store(int line, std::uint64_t filled, std::uint64_t blank, bool ok, std::uint64_t answerFilled,
               std::uint64_t answerBlank);

private:
    struct Slot {
        std::uint64_t filled = 0, blank = 0;
        std::uint64_t answerFilled = 0, answerBlank = 0;
        std::int32_t line = -1;  // -1: empty
        std::uint8_t ok = 0;
    };
    std::size_t slotOf(int line, std::uint64_t filled, std::uint64_t blank) const {
        std::uint64_t h = (filled * 0x9e3779b97f4a7c15ull) ^ (blank * 0xc2b2ae3d27d4eb4full) ^
                          static_cast<std::uint64_t>(line);
        h ^= h >> 31;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 29;
        return static_cast<std::size_t>(h) & (slots_.size() - 1);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;  // slots taken
};

}  // namespace validator
