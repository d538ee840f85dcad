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
    void markCell(std::vector<std::uint8_t>& dirty, int cell) const;
    // `found` collects the solutions that trials happen to complete; probing
    // stops once it holds two.
    Outcome probe(Grid& grid, std::vector<std::string>& found);
    void addSolution(const Grid& grid, std::vector<std::string>& found) const;
    Outcome search(const Grid& grid, std::vector<std::string>& found);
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
};

}  // namespace validator
