#pragma once

// Exact solver of one line: from the clues and the cells' open possibilities it
// keeps, for every cell, exactly the values that some valid placement of all
// the clues gives it. Dynamic programming from both ends, O(length x clues).
// Runs of one colour need a blank between them; runs of different colours may
// touch.

#include "tools/validator/puzzle.h"

#include <vector>

namespace validator {

class LineSolver {
public:
    // `in` and `out` hold `length` masks and may be the same array. False when
    // no placement fits (then `out` is unspecified).
    bool solve(const ClueLine& clues, const CellMask* in, int length, CellMask* out);

private:
    bool placeable(int slot, int from, int to) const;
    bool checkDecided(const ClueLine& clues, const CellMask* in, int length, CellMask* out) const;  // cells [from, to) may all be `slot`
    std::size_t at(int clue, int cell) const { return static_cast<std::size_t>(clue) * stride_ + cell; }

    int stride_ = 0;
    std::vector<int> slots_;
    std::vector<int> blockedPrefix_;  // per slot: cells before i that cannot take it
    std::vector<std::uint8_t> blankEnd_, blockEnd_;        // prefix states
    std::vector<std::uint8_t> blankStart_, blockStart_;    // suffix states
    std::vector<int> coverage_;  // per slot: difference array of placed runs
};

}  // namespace validator
