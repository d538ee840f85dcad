#pragma once

// Finding the way back from a mistake: the latest grid, among the one on the
// board and those kept for undo, in which no decided cell disagrees with the
// solution. Undecided cells never count as mistakes, so an empty grid is
// always correct; a grid of another length than the solution never is.
//
// Pure: it reads grids and answers with an index, so it is tested without a
// board and the board only applies the answer.

#include <string>
#include <vector>

struct RewindToCorrect {
    enum class Outcome {
        NoMistake,      // the grid on the board is already correct: change nothing
        Found,          // `index` names the undo entry to go back to
        NoneInHistory,  // every kept grid has a mistake: change nothing
    };
    struct Answer {
        Outcome outcome = Outcome::NoMistake;
        int index = -1;  // into the undo history, oldest first, when Found
        bool operator==(const Answer&) const = default;
    };

    // True when some decided cell (a colour or a blank mark) is not the
    // solution's value there.
    static bool hasMistake(const std::string& grid, const std::string& solution);

    // `history` is oldest first, as the undo stack keeps it; `current` is the
    // grid on the board.
    static Answer find(const std::vector<std::string>& history, const std::string& current,
                       const std::string& solution);
};
