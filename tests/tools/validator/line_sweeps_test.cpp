#include "tools/validator/line_sweeps.h"
#include "tools/validator/puzzle_sources.h"
#include "tools/validator/validation.h"

#include <gtest/gtest.h>

using namespace validator;

namespace {

Puzzle fromGrid(const char* grid) {
    PuzzleSet set;
    readSourceText(std::string("puzzle: 1\ngrid:\n") + grid, "s.txt", set);
    EXPECT_EQ(set.puzzles.size(), 1u) << grid;
    Puzzle p = set.puzzles.at(0);
    EXPECT_TRUE(checkForm(p).empty());
    return p;
}

TEST(LineSweeps, CountsTheSweepsThatTaughtSomething) {
    struct Case {
        const char* name;
        const char* grid;
        int sweeps, decided;
    } cases[] = {
        // Every row is full or empty: the rows alone settle it in one sweep.
        {"one sweep", "###\n...\n###\n", 1, 9},
        // What the columns settle lets the rows go on in a second sweep.
        {"two sweeps", ".##.\n#..#\n####\n#..#\n", 2, 16},
        // Two diagonals fit the same clues: line logic decides nothing.
        {"nothing decided", "#.\n.#\n", 0, 0},
    };
    for (const Case& c : cases) {
        const Sweeps s = lineSweeps(fromGrid(c.grid));
        EXPECT_EQ(s.count, c.sweeps) << c.name;
        EXPECT_EQ(s.decided, c.decided) << c.name;
        EXPECT_FALSE(s.contradiction) << c.name;
    }
}

}  // namespace
