#include "tools/validator/puzzle.h"

namespace validator {

int valueSlot(int value) {
    if (value >= 0 && value <= 5) return value;
    if (value == 9) return 6;
    return -1;
}

int slotValue(int slot) { return slot == 6 ? 9 : slot; }

char valueChar(int value) { return static_cast<char>('0' + value); }

int charValue(char c) {
    if (c < '0' || c > '9') return -1;
    const int v = c - '0';
    return valueSlot(v) < 0 ? -1 : v;
}

ClueLine cluesOfCells(const std::string& cells) {
    ClueLine clues;
    int runValue = -1;
    int runLength = 0;
    for (char c : cells) {
        const int v = charValue(c);
        if (v == runValue) {
            ++runLength;
            continue;
        }
        if (runValue > 0) clues.push_back({runValue, runLength});
        runValue = v;
        runLength = 1;
    }
    if (runValue > 0) clues.push_back({runValue, runLength});
    return clues;
}

std::string rowOf(const std::string& grid, int width, int row) {
    return grid.substr(static_cast<size_t>(row) * width, static_cast<size_t>(width));
}

std::string columnOf(const std::string& grid, int width, int height, int column) {
    std::string cells;
    cells.reserve(static_cast<size_t>(height));
    for (int r = 0; r < height; ++r) cells.push_back(grid[static_cast<size_t>(r) * width + column]);
    return cells;
}

bool deriveClues(Puzzle& puzzle) {
    if (puzzle.width < 1 || puzzle.height < 1 ||
        puzzle.solution.size() != static_cast<size_t>(puzzle.width) * puzzle.height) {
        return false;
    }
    puzzle.rows.clear();
    puzzle.columns.clear();
    for (int r = 0; r < puzzle.height; ++r) puzzle.rows.push_back(cluesOfCells(rowOf(puzzle.solution, puzzle.width, r)));
    for (int c = 0; c < puzzle.width; ++c)
        puzzle.columns.push_back(cluesOfCells(columnOf(puzzle.solution, puzzle.width, puzzle.height, c)));
    return true;
}

}  // namespace validator
