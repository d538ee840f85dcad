/*
 * Lays a fixed list of offsets for the hint size around the chosen cell and drops those outside
 * the grid. The order of the offsets is kept in the result.
 */
#include "models/hint_area.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Vec2> HintArea::cells(int size, const engine::Vec2& point, int width, int height) {
    const int x = static_cast<int>(std::trunc(point.x));
    const int y = static_cast<int>(std::trunc(point.y));
    std::vector<engine::Vec2> offsets;
    switch (size) {
        case 1: offsets = {{0, 0}}; break;
        // The order decides what a short balance opens: in the middle of the grid, 3 stars pay for
        // top, left and centre.
        case 2: offsets = {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}; break;
        case 3:
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) offsets.emplace_back(static_cast<float>(dx), static_cast<float>(dy));
            }
            break;
        default: break;
    }
    std::vector<engine::Vec2> covered;
    for (const engine::Vec2& d : offsets) {
        const int cx = x + static_cast<int>(d.x);
        const int cy = y + static_cast<int>(d.y);
        if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
        covered.emplace_back(static_cast<float>(cx), static_cast<float>(cy));
    }
    return covered;
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
int HintArea::paidCells(int cellCount, int balance) { return std::clamp(balance, 0, std::max(0, cellCount)); }
