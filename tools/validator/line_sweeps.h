#pragma once

// How far line logic alone carries a puzzle, counted the way a player works:
// one sweep reads every row and then every column once. The number of sweeps
// that still taught something is one part of the measured difficulty by
// which the packs are ordered.

#include "tools/validator/puzzle.h"

namespace validator {

struct Sweeps {
    int count = 0;        // sweeps that decided at least one cell (a painted or a blank one)
    int decided = 0;      // cells decided when line logic ends
    bool contradiction = false;
};

// The puzzle's clues must be filled (checkForm does that).
Sweeps lineSweeps(const Puzzle& puzzle);

}  // namespace validator
