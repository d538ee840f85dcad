#pragma once

// The validator's own view of a puzzle: its size, its clues and, when known,
// the solution it was drawn from. Cell values follow the game's alphabet:
// 0 blank, 1..5 and 9 the colours.

#include <cstdint>
#include <string>
#include <vector>

namespace validator {

// Colours live as bit positions 0..6 of a cell mask, so that a cell's open
// possibilities fit one byte.
constexpr int kValueCount = 7;
using CellMask = std::uint8_t;
constexpr CellMask kBlankBit = 1;
// A cell decided to one value; a cell still open between several. Cheaper
// than counting bits where the machine has no instruction for it.
constexpr bool isSingle(CellMask m) { return m != 0 && (m & (m - 1)) == 0; }
constexpr bool hasSeveral(CellMask m) { return (m & (m - 1)) != 0; }

// Bit position of a cell value (0..5 -> 0..5, 9 -> 6); -1 for a value outside
// the alphabet.
int valueSlot(int value);
// The cell value of a bit position.
int slotValue(int slot);
// The character of a cell value in a sequence string.
char valueChar(int value);
// -1 for a character outside the alphabet.
int charValue(char c);

struct Clue {
    int color = 1;  // a cell value 1..5 or 9
    int count = 1;

    bool operator==(const Clue&) const = default;
};
using ClueLine = std::vector<Clue>;

struct Puzzle {
    std::string id;      // where it came from, for reports: file name and entry
    long idx = 0;        // the catalogue number, when the source has one
    std::string title;
    int width = 0;
    int height = 0;
    std::string solution;  // empty when the source gives only clues
    std::vector<ClueLine> rows;
    std::vector<ClueLine> columns;
    std::string recordedTier;  // the tier the source claims, if any
};

// The game's clue rule (src/models/cell_values.h): a maximal run of one value
// above 0; blank separates runs, and so does a change of colour.
ClueLine cluesOfCells(const std::string& cells);
// Fills rows and columns from the solution; false when the solution's length
// is not width x height.
bool deriveClues(Puzzle& puzzle);

// A line of any grid: cells of row r or column c, as a string.
std::string rowOf(const std::string& grid, int width, int row);
std::string columnOf(const std::string& grid, int width, int height, int column);

}  // namespace validator
