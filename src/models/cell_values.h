#pragma once

// What a cell of a sequence holds, and the clue rule, for the game and its
// tools alike. A solution holds 0 (blank) and the colours 1 to 5 and 9; the
// player's grid adds "?" for a cell not decided yet. 6, 7 and 8 are not cell
// values: like any other character they read as -1, so they neither form a
// clue nor count as a colour, here or in the puzzle validator.
//
// Header only and free of the engine, so the tools use it as it stands.

#include <string_view>
#include <vector>

struct CellValues {
    static constexpr int kNotAValue = -1;

    static constexpr bool isCellValue(int value) { return (value >= 0 && value <= 5) || value == 9; }

    static constexpr int valueOf(char c) {
        return c >= '0' && c <= '9' && isCellValue(c - '0') ? c - '0' : kNotAValue;
    }

    struct Run {
        int value = 0;
        int length = 0;
        bool operator==(const Run&) const = default;
    };

    // A clue is a maximal run of one value above 0: blanks and cells of no
    // value only separate runs, and touching runs of two colours are two clues.
    static std::vector<Run> cluesOf(std::string_view cells) {
        std::vector<Run> clues;
        Run run{kNotAValue, 0};
        for (const char c : cells) {
            const int value = valueOf(c);
            if (value == run.value) {
                ++run.length;
                continue;
            }
            if (run.value > 0) clues.push_back(run);
            run = {value, 1};
        }
        if (run.value > 0) clues.push_back(run);
        return clues;
    }
};
