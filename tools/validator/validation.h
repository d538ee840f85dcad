#pragma once

// The verdict on one puzzle: is it well formed, does it have exactly the
// stored solution and no other, and how hard is it to reach.

#include "tools/validator/grid_solver.h"
#include "tools/validator/puzzle.h"

#include <optional>
#include <string>
#include <vector>

namespace validator {

// Problems of form; empty when the puzzle is well formed. Fills the clues
// from the solution when the source gave none.
std::vector<std::string> checkForm(Puzzle& puzzle);

struct PuzzleReport {
    std::string id;
    bool ok = false;
    std::string problem;  // why it failed; empty when ok
    SolveResult result;
    std::string otherSolution;  // a solution other than the stored one, when found
};

struct ValidationOptions {
    Limits limits;
    std::optional<Tier> maxTier;  // a puzzle that needs more fails
    bool checkRecordedTier = true;
};

PuzzleReport validatePuzzle(Puzzle& puzzle, const ValidationOptions& options);

// Duplicated catalogue numbers among the puzzles (and among packs), as problems.
std::vector<std::string> duplicateNumbers(const std::vector<Puzzle>& puzzles,
                                          const std::vector<std::pair<long, std::string>>& packs);

// Puzzles of one size whose pictures are the same, or nearly: a player meets
// them as the same puzzle twice. `share` is the least share of cells, of equal
// value at equal place, that makes two pictures near-copies.
constexpr double kNearCopyShare = 0.85;
std::vector<std::string> nearCopies(const std::vector<Puzzle>& puzzles, double share = kNearCopyShare);

}  // namespace validator
