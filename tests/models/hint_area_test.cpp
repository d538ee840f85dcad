/*
 * Checks two calculations behind a hint: which grid cells an area of a given size covers, and how
 * many of those cells a star balance pays for. Both tests run a table of cases through static
 * calls, so no state passes from one case to the next.
 */
#include "models/hint_area.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Cells = std::vector<engine::Vec2>;

TEST(HintAreaTest, EachSizeCoversItsCellsInOrderAndDropsThoseOutside) {
    struct Case {
        const char* where;
        int size;
        engine::Vec2 point;
        Cells expected;
    };
    // A 10 x 8 grid.
    const Case cases[] = {
        {"size 1 in the middle", 1, {4, 4}, {{4, 4}}},
        {"size 1 in a corner", 1, {9, 7}, {{9, 7}}},
        {"size 2 in the middle", 2, {4, 4}, {{4, 3}, {3, 4}, {4, 4}, {5, 4}, {4, 5}}},
        {"size 2 at the left edge", 2, {0, 3}, {{0, 2}, {0, 3}, {1, 3}, {0, 4}}},
        {"size 2 in the bottom-right corner", 2, {9, 7}, {{9, 6}, {8, 7}, {9, 7}}},
        {"size 3 in the middle", 3, {4, 4},
         {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}}},
        {"size 3 at the top edge", 3, {4, 0}, {{3, 0}, {4, 0}, {5, 0}, {3, 1}, {4, 1}, {5, 1}}},
        {"size 3 in the top-left corner", 3, {0, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"size 3 in the bottom-right corner", 3, {9, 7}, {{8, 6}, {9, 6}, {8, 7}, {9, 7}}},
        {"an unknown size", 4, {4, 4}, {}},
        {"a fractional point is truncated", 1, {4.9f, 2.2f}, {{4, 2}}},
    };
    // The vectors compare element by element, so the order counts: row by row, left to right. Size
    // 2 is a cell with its four neighbours; at {0, 3} the neighbour {-1, 3} is dropped and four
    // cells remain.
    for (const Case& c : cases) {
        EXPECT_EQ(HintArea::cells(c.size, c.point, 10, 8), c.expected) << c.where;
    }
    // A size-3 hint in a corner costs four stars.
    EXPECT_EQ(HintArea::cells(3, {0, 0}, 10, 8).size(), 4u);
}

TEST(HintAreaTest, TheBalancePaysForTheFirstCellsOnly) {
    struct Case {
        int cells, balance, paid;
    };
    // The paid count is the balance held between 0 and the cell count: -7 stars pay for 0 cells,
    // 50 stars for 9 of 9.
    const Case cases[] = {{9, 3, 3}, {9, 9, 9}, {9, 50, 9}, {4, 0, 0}, {4, -7, 0}, {9, INT_MAX, 9}, {0, 5, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(HintArea::paidCells(c.cells, c.balance), c.paid) << c.cells << " cells, " << c.balance << " stars";
    }
}

}  // namespace
