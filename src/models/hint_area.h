#pragma once

// The cells a hint opens around the point the player chose, and how many of
// them a star balance pays for. A hint is paid per cell, so cells outside
// the grid are simply not part of it: a hint at an edge or in a corner is
// smaller and cheaper.

#include <vector>

#include "engine/base/geometry.h"

class HintArea {
public:
    // 1: the cell itself; 2: a cross of five, top, left, centre, right,
    // bottom; 3: the 3 x 3 block, row after row. Any other size: nothing.
    static std::vector<engine::Vec2> cells(int size, const engine::Vec2& point, int width, int height);

    // How many of `cellCount` cells, counted from the first, `balance` stars
    // pay for; a balance below 0 pays for none.
    static int paidCells(int cellCount, int balance);
};
