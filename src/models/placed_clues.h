#pragma once

// Which clues of a line the player's marks prove placed, decided the way a
// line solver decides: a clue is placed when every arrangement of the line's
// clues that agrees with the marks puts that clue on the same cells, and the
// player has painted all of them. The solution is never read, so a clue is
// never greyed on a guess; a line whose marks no arrangement agrees with
// proves nothing.
//
// Marks are a line of the player's grid: a colour, 0 for a cell marked
// blank, anything else undecided.

#include <string_view>
#include <vector>

#include "models/cell_values.h"

struct PlacedClues {
    // One answer per clue, in order.
    static std::vector<bool> proven(const std::vector<CellValues::Run>& clues, std::string_view marks);
};
