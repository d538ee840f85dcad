/*
 * Turns a solution string, stored row after row with one character per cell, into the clue lines
 * of its rows and columns. Each line is first cut out as a string of its own, so both directions
 * go through the same run finder. Small helpers convert between a cell value, its mask position
 * and its character.
 */
#include "tools/validator/puzzle.h"

#include "src/models/cell_values.h"

namespace validator {

int valueSlot(int value) {
    if (!CellValues::isCellValue(value)) return -1;
    return value == 9 ? 6 : value;
}

// Unlike valueSlot this checks nothing: slot 6 gives 9 and any other number comes back unchanged.
int slotValue(int slot) { return slot == 6 ? 9 : slot; }

char valueChar(int value) { return static_cast<char>('0' + value); }

// The game's own reading of a cell and its clue rule.
int charValue(char c) { return CellValues::valueOf(c); }

ClueLine cluesOfCells(const std::string& cells) {
    ClueLine clues;
    for (const CellValues::Run& run : CellValues::cluesOf(cells)) clues.push_back({run.value, run.length});
    return clues;
}

std::string rowOf(const std::string& grid, int width, int row) {
    return grid.substr(static_cast<size_t>(row) * width, static_cast<size_t>(width));
}

std::string columnOf(const std::string& grid, int width, int height, int column) {
    std::string cells;
    cells.reserve(static_cast<size_t>(height));
    // Steps one full width per row: in a grid 3 wide, column 1 is read at 1, 4, 7.
    for (int r = 0; r < height; ++r) cells.push_back(grid[static_cast<size_t>(r) * width + column]);
    return cells;
}

bool deriveClues(Puzzle& puzzle) {
    if (puzzle.width < 1 || puzzle.height < 1 ||
        puzzle.solution.size() != static_cast<size_t>(puzzle.width) * puzzle.height) {
        return false;
    }
    // Cleared so that a second call replaces the clues instead of adding to them; a failed size
    // check has left them untouched.
    puzzle.rows.clear();
    puzzle.columns.clear();
    for (int r = 0; r < puzzle.height; ++r) puzzle.rows.push_back(cluesOfCells(rowOf(puzzle.solution, puzzle.width, r)));
    for (int c = 0; c < puzzle.width; ++c)
        puzzle.columns.push_back(cluesOfCells(columnOf(puzzle.solution, puzzle.width, puzzle.height, c)));
    return true;
}

}  // namespace validator
