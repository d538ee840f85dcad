#pragma once

// Solves a whole puzzle from its clues and tells whether it has exactly one
// solution, and how much reasoning that took: line logic alone, line logic
// with probing, or search. Budgets bound the work; running out of them is a
// verdict of its own, never mistaken for uniqueness.

#include "tools/validator/line_cache.h"
#include "tools/validator/line_solver.h"
#include "tools/validator/puzzle.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace validator {

enum class Tier { Line, Probing, Search };
enum class Verdict { Unique, Multiple, NoSolution, OutOfBudget };

const char* tierName(Tier tier);
const char* verdictName(Verdict verdict);
bool parseTier(const std::string& name, Tier& tier);

struct Limits {
    double seconds = 20.0;
    std::uint64_t nodes = 5'000'000;  // probes plus search branches
    bool search = true;  // false: give up where probing ends (a verdict of OutOfBudget)
    // false: every probe runs its trials again, even where the memo knows
    // their outcome. Slower, the same verdicts and node counts: for tests.
    bool probeMemo = true;
};

struct SolveResult {
    Verdict verdict = Verdict::NoSolution;
    Tier tier = Tier::Line;
    std::vector<std::string> solutions;  // up to two, as sequence strings
    std::uint64_t nodes = 0;
    double seconds = 0.0;
};

class GridSolver {
public:
    GridSolver(const Puzzle& puzzle, Limits limits);

    SolveResult solve();

    // One stage at a time, for tests and for the benchmark's statistics.
    using Grid = std::vector<CellMask>;
    Grid initialGrid() const;
    // Line logic to a fixpoint; false on a contradiction.
    bool propagate(Grid& grid);
    bool solved(const Grid& grid) const;
    std::string sequenceOf(const Grid& grid) const;

private:
    enum class Outcome { Done, Contradiction, OutOfBudget };

    bool propagateLines(Grid& grid, std::vector<std::uint8_t>& dirty);
    // Puzzles of one colour no wider or taller than a word also keep every
    // line as two words (see solveBitWords), which the lines are solved from.
    bool propagateBitLines(Grid& grid, std::vector<std::uint8_t>& dirty);
    void packLines(const Grid& grid);
    void writeCell(Grid& grid, int cell, CellMask value);
    void markCell(std::vector<std::uint8_t>& dirty, int cell) const;
    // What probing learnt of each cell, carried from a search node to its
    // children: a cell's trials read only some lines, and while none of
    // those has changed, trying the cell again would repeat them exactly.
    struct ProbeMemo {
        std::vector<std::uint64_t> probedAt;     // the clock at the cell's last probe; 0: never
        std::vector<std::uint64_t> lines;        // lineWords_ words a cell: the lines its trials read
        std::vector<double> score;               // what its trials decided, for the choice of branch
        std::vector<int> mostDecided;            // the most cells one surviving trial decided
        std::vector<std::uint64_t> lineChanged;  // the clock at each line's last lasting change
    };
    // `found` collects the solutions that trials happen to complete; probing
    // stops once it holds two.
    Outcome probe(Grid& grid, std::vector<std::string>& found, ProbeMemo& memo);
    bool probeStillHolds(const ProbeMemo& memo, size_t cell) const;
    void noteChange(int cell);
    void addSolution(const Grid& grid, std::vector<std::string>& found) const;
    Outcome search(const Grid& grid, int depth, std::vector<std::string>& found);
    int chooseBranchCell(const Grid& grid) const;
    // The stored picture as a sequence string when it fits every clue, else empty.
    std::string storedSolution();
    bool spend();  // counts one node; false when a budget is exhausted

    const Puzzle& puzzle_;
    Limits limits_;
    int width_, height_;
    bool solveLine(int line, int length, const CellMask* in, CellMask* out);

    LineSolver line_;
    LineCache lineCache_;
    bool bitLines_ = false;
    CellMask colourBit_ = 0;
    std::vector<std::uint64_t> lineFilled_, lineBlank_;  // lines 0..height-1 rows, then columns; bit i cell i
    std::vector<int> lineQueue_;
    BitLineCache bitLineCache_;
    // Where a trial records the cells it changes, and their values before.
    struct TrailEntry {
        int cell;
        CellMask before;
    };
    std::vector<TrailEntry>* trail_ = nullptr;
    std::vector<CellMask> lineIn_, lineOut_;
    std::uint64_t nodes_ = 0;
    std::chrono::steady_clock::time_point started_;
    bool exhausted_ = false;
    int probeBranchCell_ = -1;  // the cell whose trials taught the most in the last probing round
    int lineWords_;             // words a cell in ProbeMemo::lines, a bit a line
    std::uint64_t clock_ = 1;  // counts lasting changes; starts past 0, a memo's "never"
    ProbeMemo* memo_ = nullptr;  // where lasting changes are noted; none outside probing and search
    std::deque<ProbeMemo> memos_;  // one a search depth; a deque keeps them in place as it grows
};

}  // namespace validator
