#include "tools/validator/grid_solver.h"
#include "tools/validator/validation.h"

#include <gtest/gtest.h>

#include <random>

using namespace validator;

namespace {

Puzzle fromRows(std::initializer_list<const char*> rows) {
    Puzzle p;
    for (const char* r : rows) p.solution += r;
    p.height = static_cast<int>(rows.size());
    p.width = static_cast<int>(std::string(*rows.begin()).size());
    deriveClues(p);
    return p;
}

struct GridCase {
    const char* name;
    Puzzle puzzle;
    Verdict verdict;
    Tier tier;
};

class GridCases : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridCases, VerdictAndTier) {
    const GridCase& c = GetParam();
    GridSolver solver(c.puzzle, Limits{});
    const SolveResult r = solver.solve();
    EXPECT_EQ(r.verdict, c.verdict) << verdictName(r.verdict);
    EXPECT_EQ(r.tier, c.tier) << tierName(r.tier);
    if (r.verdict == Verdict::Unique) {
        ASSERT_EQ(r.solutions.size(), 1u);
        EXPECT_EQ(r.solutions[0], c.puzzle.solution);
    }
    if (r.verdict == Verdict::Multiple) {
        ASSERT_EQ(r.solutions.size(), 2u);
        EXPECT_NE(r.solutions[0], r.solutions[1]);
        // Both answers really satisfy the clues.
        for (const std::string& s : r.solutions) {
            Puzzle other = c.puzzle;
            other.solution = s;
            deriveClues(other);
            EXPECT_EQ(other.rows, c.puzzle.rows);
            EXPECT_EQ(other.columns, c.puzzle.columns);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, GridCases,
    ::testing::Values(
        GridCase{"heart", fromRows({"01010", "11111", "11111", "01110", "00100"}), Verdict::Unique, Tier::Line},
        // The two diagonals of a 2 x 2 board share every clue.
        GridCase{"diagonal", fromRows({"10", "01"}), Verdict::Multiple, Tier::Search},
        // Mirrored corners: both pictures give every clue.
        GridCase{"mirrored corners", fromRows({"0111", "1111", "1111", "1110"}), Verdict::Multiple, Tier::Search},
        // A one per row and column: any permutation fits.
        GridCase{"permutation", fromRows({"100", "010", "001"}), Verdict::Multiple, Tier::Search},
        // Line logic stalls here; trying single cells settles it.
        GridCase{"needs probing",
                 fromRows({"1111101", "1000100", "0101110", "1001111", "0100000", "0010111", "0011100"}),
                 Verdict::Unique, Tier::Probing},
        // Same picture in two colours: the colours tell the diagonals apart.
        GridCase{"coloured diagonal", fromRows({"12", "21"}), Verdict::Unique, Tier::Line},
        GridCase{"colours touching", fromRows({"1122", "1122", "3344", "3344"}), Verdict::Unique, Tier::Line},
        GridCase{"grey and yellow", fromRows({"0990", "9559", "0990"}), Verdict::Unique, Tier::Line}),
    [](const ::testing::TestParamInfo<GridCase>& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(GridSolver, RandomBoardsAreSolvedOrShownAmbiguous) {
    // Every seeded random board has at least its drawn solution: a unique
    // verdict must return it, a multiple one must show two that fit.
    std::mt19937 rng(7);
    int tiers[3] = {0, 0, 0};
    for (int n = 0; n < 300; ++n) {
        Puzzle p;
        p.width = p.height = 8;
        for (int i = 0; i < 64; ++i) p.solution.push_back(rng() % 2 ? '1' : '0');
        deriveClues(p);
        const SolveResult r = GridSolver(p, Limits{}).solve();
        ASSERT_TRUE(r.verdict == Verdict::Unique || r.verdict == Verdict::Multiple);
        if (r.verdict == Verdict::Unique) {
            EXPECT_EQ(r.solutions[0], p.solution);
        } else {
            ASSERT_EQ(r.solutions.size(), 2u);
            for (const std::string& s : r.solutions) {
                Puzzle other = p;
                other.solution = s;
                deriveClues(other);
                EXPECT_EQ(other.rows, p.rows);
                EXPECT_EQ(other.columns, p.columns);
            }
        }
        ++tiers[static_cast<int>(r.tier)];
    }
    // Random boards of this size need every tier now and then.
    EXPECT_GT(tiers[0], 0);
    EXPECT_GT(tiers[1] + tiers[2], 0);
}

TEST(GridSolver, EmptyBudgetIsAFailureNotUnique) {
    Puzzle p = fromRows({"100", "010", "001"});
    const SolveResult r = GridSolver(p, Limits{20.0, 0}).solve();
    EXPECT_EQ(r.verdict, Verdict::OutOfBudget);
    ValidationOptions options;
    options.limits.nodes = 0;
    const PuzzleReport report = validatePuzzle(p, options);
    EXPECT_FALSE(report.ok);
}

TEST(GridSolver, ContradictoryCluesHaveNoSolution) {
    Puzzle p;
    p.width = p.height = 2;
    p.rows = {{{1, 2}}, {}};
    p.columns = {{}, {{1, 1}}};
    EXPECT_EQ(GridSolver(p, Limits{}).solve().verdict, Verdict::NoSolution);
}

}  // namespace
