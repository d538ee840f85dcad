#pragma once

// The exact line solver for the commonest line: every clue of one colour,
// at most 62 cells. Positions are the bits of one word, so each step of the
// dynamic programme handles all cells at once: where the first j runs may
// end (forwards), where the runs from j on may start (backwards), and from
// both the cells each run and each blank can cover. Same answers as the
// general solver, a few dozen word operations per clue instead of a pass
// over every cell.

#include "tools/validator/puzzle.h"

#include <cstdint>

namespace validator {

constexpr int kMostBitLineCells = 62;

// True when `solveBitLine` takes the line: every clue of the colour in
// `slot`, cells that hold nothing but blank and that colour, and a length
// within kMostBitLineCells.
bool fitsBitLine(const ClueLine& clues, const int* slots, const CellMask* in, int length);
// As LineSolver::solve; `in` and `out` may be the same array.
bool solveBitLine(const ClueLine& clues, int slot, const CellMask* in, int length, CellMask* out);
// The same on a line held as two words, bit i for cell i: the cells that may
// hold the colour and those that may be blank, narrowed in place. The clues
// must fit as for fitsBitLine; `length` is 1 .. kMostBitLineCells.
bool solveBitWords(const ClueLine& clues, int length, std::uint64_t& filled, std::uint64_t& blank);

}  // namespace validator
