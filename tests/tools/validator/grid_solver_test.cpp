/*
 * Tests the whole-board solver by its verdict, the tier it reports and the pictures it returns.
 * Boards are drawn by hand or by a seeded generator, deriveClues turns each picture into clues,
 * and GridSolver works from those, with the drawn picture either left in the puzzle or cleared.
 * Returned pictures are judged without the solver: their clues are derived again and compared, and
 * on small boards a brute-force count gives the expected verdict. Other tests solve one board
 * under two settings, with and without the probe memo or the stored picture, and compare the
 * results.
 */
#include "tools/validator/grid_solver.h"
#include "tools/validator/validation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

using namespace validator;

namespace {

// Cells are joined row by row, and the width is taken from the first row alone, so there must be
// at least one row and all must be equally long. The clues come from the picture itself, which
// therefore fits them.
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

// Without this, ctest lists each case as the bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridCases : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridCases, VerdictAndTier) {
    const GridCase& c = GetParam();
    GridSolver solver(c.puzzle, Limits{});
    const SolveResult r = solver.solve();
    EXPECT_EQ(r.verdict, c.verdict) << verdictName(r.verdict);
    EXPECT_EQ(r.tier, c.tier) << tierName(r.tier);
    if (r.verdict == Verdict::Unique) {
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(r.solutions.size(), 1u);
        EXPECT_EQ(r.solutions[0], c.puzzle.solution);
    }
    if (r.verdict == Verdict::Multiple) {
        // Two different pictures are the proof of ambiguity; the solver is not expected to list
        // more, even where more exist, as on the permutation board.
        ASSERT_EQ(r.solutions.size(), 2u);
        EXPECT_NE(r.solutions[0], r.solutions[1]);
        // Both answers really satisfy the clues.
        for (const std::string& s : r.solutions) {
            // deriveClues fills in the copy's rows and columns from the swapped-in picture, so
            // comparing them with the original clues tests the fit without relying on the solver.
            Puzzle other = c.puzzle;
            other.solution = s;
            deriveClues(other);
            EXPECT_EQ(other.rows, c.puzzle.rows);
            EXPECT_EQ(other.columns, c.puzzle.columns);
        }
    }
}

// In "diagonal" each row and column has the clue 1, which 10/01 and 01/10 both give. In "coloured
// diagonal" the first row's clue is one cell of 1 and then one of 2, which fills the width of 2 in
// just one way, so line logic is enough.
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
        // The name becomes part of the test's name, where gtest allows no spaces: "needs probing"
        // turns into "needs_probing".
        std::string n = param.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(GridSolver, RandomBoardsAreSolvedOrShownAmbiguous) {
    // Every seeded random board has at least its drawn solution: a unique
    // verdict must return it, a multiple one must show two that fit.
    std::mt19937 rng(7);
    // Indexed by the numeric value of Tier, so this relies on the tiers being numbered 0 to 2.
    int tiers[3] = {0, 0, 0};
    for (int n = 0; n < 300; ++n) {
        Puzzle p;
        p.width = p.height = 8;
        // The standard fixes the output of mt19937, so a seed gives the same boards on every
        // platform and a failure can be repeated.
        for (int i = 0; i < 64; ++i) p.solution.push_back(rng() % 2 ? '1' : '0');
        deriveClues(p);
        const SolveResult r = GridSolver(p, Limits{}).solve();
        // NoSolution would be wrong for any of these boards, since the drawn picture fits its own
        // clues, and running out of the default budget counts as a failure too.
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
    // The two higher tiers are added up, so the test passes as long as some board goes beyond line
    // logic.
    EXPECT_GT(tiers[1] + tiers[2], 0);
}

TEST(GridSolver, EmptyBudgetIsAFailureNotUnique) {
    // Line logic cannot settle this board (it is a Search case in the table above), so the solver
    // needs nodes, and the limit of 0 grants none.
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
    // The first row wants both cells filled, yet the first column has an empty clue. The rows ask
    // for 2 filled cells in total and the columns for 1, so no picture can meet both.
    p.rows = {{{1, 2}}, {}};
    p.columns = {{}, {{1, 1}}};
    EXPECT_EQ(GridSolver(p, Limits{}).solve().verdict, Verdict::NoSolution);
}

// Every solution a result carries fits the clues, and they differ.
void expectFittingSolutions(const Puzzle& p, const SolveResult& r) {
    for (const std::string& s : r.solutions) {
        Puzzle other = p;
        other.solution = s;
        deriveClues(other);
        EXPECT_EQ(other.rows, p.rows);
        EXPECT_EQ(other.columns, p.columns);
    }
    // A unique result carries a single picture and has no pair to compare.
    if (r.solutions.size() == 2) {
        EXPECT_NE(r.solutions[0], r.solutions[1]);
    }
}

// How many pictures fit the clues, counted up to two: every row that fits
// its own clue, each combination of rows checked against the columns.
int countByEnumeration(const Puzzle& p, const std::string& values, std::string* only) {
    // One list per row with the fillings that match that row's clue. Filtering here keeps the
    // recursion below from combining rows that are already wrong.
    std::vector<std::vector<std::string>> fitting(static_cast<size_t>(p.height));
    // Each row has as many fillings as there are values to the power of the width, for example 4^4
    // = 256 for four values on a width of 4. This and the combining of rows limit the method to
    // small boards.
    const size_t patterns = static_cast<size_t>(std::pow(values.size(), p.width));
    for (int r = 0; r < p.height; ++r) {
        for (size_t code = 0; code < patterns; ++code) {
            std::string row;
            // Reads code as a number in base values.size(), lowest digit first. With "012" and
            // width 5, code 5 is 2 + 1 * 3 and gives "21000". The loop ends on the row's length
            // and not on c reaching 0, so short numbers are padded with the first value.
            for (size_t c = code; row.size() < static_cast<size_t>(p.width); c /= values.size()) row += values[c % values.size()];
            if (cluesOfCells(row) == p.rows[static_cast<size_t>(r)]) fitting[static_cast<size_t>(r)].push_back(row);
        }
    }
    int count = 0;
    std::string picture;
    // Depth-first over the rows, with picture holding the rows chosen so far. Columns are checked
    // only once all rows are in place. It is a std::function because a lambda held in auto could
    // not call itself by name.
    const std::function<void(int)> place = [&](int r) {
        // Two pictures already prove ambiguity, so the rest of the combinations are skipped.
        if (count >= 2) return;
        if (r == p.height) {
            for (int c = 0; c < p.width; ++c)
                if (cluesOfCells(columnOf(picture, p.width, p.height, c)) != p.columns[static_cast<size_t>(c)]) return;
            // The first picture found is kept, so what only points to is the unique answer just
            // when the function returns 1.
            if (++count == 1 && only) *only = picture;
            return;
        }
        for (const std::string& row : fitting[static_cast<size_t>(r)]) {
            picture += row;
            place(r + 1);
            // Takes the row off again so that the next candidate starts from the same prefix.
            picture.resize(picture.size() - row.size());
        }
    };
    place(0);
    return count;
}

TEST(GridSolver, VerdictsAgreeWithEnumerationOnSmallRandomBoards) {
    // Small enough to count every picture, large enough that many boards
    // need probing and search, where probing's memo carries from node to
    // node: it must never skip a trial that would have taught something.
    struct Case {
        int width, height;
        const char* values;  // drawn at random, each cell alike
        unsigned seed;
    };
    // The differing shapes and alphabets cover square and oblong boards, one colour and several;
    // values has to contain '0', the blank.
    const Case cases[] = {{6, 6, "01", 3}, {7, 5, "01", 5}, {5, 5, "012", 9}, {4, 6, "0129", 13}};
    for (const Case& c : cases) {
        std::mt19937 rng(c.seed);
        const std::string values = c.values;
        int tiers[3] = {0, 0, 0};
        for (int n = 0; n < 150; ++n) {
            Puzzle p;
            p.width = c.width;
            p.height = c.height;
            for (int i = 0; i < c.width * c.height; ++i) p.solution += values[rng() % values.size()];
            deriveClues(p);
            std::string only;
            const int count = countByEnumeration(p, values, &only);
            Puzzle cluesOnly = p;
            // The clues stay in place; only the stored picture goes, so the solver has nothing to
            // steer by.
            cluesOnly.solution.clear();
            for (const Puzzle* q : {&p, &cluesOnly}) {
                const SolveResult r = GridSolver(*q, Limits{}).solve();
                // The count is never 0, because the drawn picture is among those enumerated.
                // Anything other than 1 therefore means at least two pictures.
                ASSERT_EQ(r.verdict, count == 1 ? Verdict::Unique : Verdict::Multiple) << p.solution;
                if (count == 1) {
                    // Compares whole vectors, which checks both the picture and that it is the
                    // only one returned.
                    EXPECT_EQ(r.solutions, std::vector<std::string>{only}) << p.solution;
                } else {
                    expectFittingSolutions(p, r);
                }
                ++tiers[static_cast<int>(r.tier)];
            }
        }
        // Without a board that reached the search, the comparison would say nothing about the memo
        // being carried between nodes.
        EXPECT_GT(tiers[static_cast<int>(Tier::Search)], 0) << c.width << "x" << c.height << " " << c.values;
    }
}

TEST(GridSolver, ProbeMemoChangesNoVerdictNorNodeCount) {
    // Trials the memo skips are counted as run; had one of them taught
    // something, the solver would take another path and count otherwise.
    struct Case {
        int side;
        bool stored;
        unsigned seed;
    };
    for (const Case c : {Case{10, true, 17}, Case{10, false, 19}, Case{14, false, 23}}) {
        std::mt19937 rng(c.seed);
        for (int n = 0; n < 60; ++n) {
            Puzzle p;
            p.width = p.height = c.side;
            for (int i = 0; i < c.side * c.side; ++i) p.solution.push_back(rng() % 2 ? '1' : '0');
            deriveClues(p);
            // The clues were derived just before, so the board can still be solved without its
            // picture.
            if (!c.stored) p.solution.clear();
            Limits everyTrial;
            // This is the only setting in which the two runs differ.
            everyTrial.probeMemo = false;
            const SolveResult withMemo = GridSolver(p, Limits{}).solve();
            const SolveResult without = GridSolver(p, everyTrial).solve();
            ASSERT_EQ(withMemo.verdict, without.verdict) << c.side << " #" << n;
            ASSERT_EQ(withMemo.tier, without.tier) << c.side << " #" << n;
            ASSERT_EQ(withMemo.nodes, without.nodes) << c.side << " #" << n;
            // Even for ambiguous boards the same pictures are expected in the same order, since
            // both runs should follow the same path.
            ASSERT_EQ(withMemo.solutions, without.solutions) << c.side << " #" << n;
        }
    }
}

TEST(GridSolver, StoredPictureChangesNoVerdict) {
    // The stored picture only steers the search: solving from the clues
    // alone must give the same verdict, tier and unique picture.
    std::mt19937 rng(11);
    for (int n = 0; n < 300; ++n) {
        Puzzle p;
        p.width = 7;
        p.height = 6;
        for (int i = 0; i < 42; ++i) p.solution.push_back(rng() % 2 ? '1' : '0');
        deriveClues(p);
        Puzzle cluesOnly = p;
        cluesOnly.solution.clear();
        const SolveResult withStored = GridSolver(p, Limits{}).solve();
        const SolveResult alone = GridSolver(cluesOnly, Limits{}).solve();
        ASSERT_EQ(withStored.verdict, alone.verdict) << p.solution;
        ASSERT_EQ(withStored.tier, alone.tier) << p.solution;
        // Only a unique picture has to be identical. On an ambiguous board the stored picture may
        // lead the search to another pair, so there the pair is merely checked for fit.
        if (alone.verdict == Verdict::Unique) {
            EXPECT_EQ(withStored.solutions, alone.solutions);
        }
        if (alone.verdict == Verdict::Multiple) {
            ASSERT_EQ(withStored.solutions.size(), 2u);
            expectFittingSolutions(p, withStored);
        }
    }
}

TEST(GridSolver, StoredPictureThatMissesTheCluesIsNotTrusted) {
    // Both boards reach the search, where a trusted stored picture counts as
    // a solution; one cell off must not turn a unique board ambiguous.
    const Puzzle needsSearch = fromRows({
        "11101001110001010110", "11100001001100100100", "10001101100000010001", "00011001011001101100",
        "11100100011100101100", "00011110111101100111", "00011010111000000100", "01100100010101110000",
        "01111010111000101011", "00001010111001000001", "10000111010111010100", "10110011110010110000",
        "00110100010110000011", "01100010110001101011", "10100110111000111010", "10011100001010001001",
        "01110010101000011101", "00100011100000110010", "00100000111011100011", "00000000100101001010"});
    // Guards the premise: a board settled before the search would leave the handling of the stored
    // picture untested.
    ASSERT_EQ(GridSolver(needsSearch, Limits{}).solve().tier, Tier::Search);
    std::string oneOff = needsSearch.solution;
    // Cell 42 on a width of 20 is row 2, column 2, both counted from 0. It is '0' in the drawing,
    // and filling it adds a run to that row, whose clue starts 1, 2 and would then start 1, 1, 2.
    oneOff[42] = oneOff[42] == '1' ? '0' : '1';
    struct Case {
        const char* name;
        Puzzle puzzle;
        std::string stored;
        Verdict verdict;
    };
    const Case cases[] = {
        {"unique, one cell off", needsSearch, oneOff, Verdict::Unique},
        {"permutation, a full row", fromRows({"100", "010", "001"}), "111000000", Verdict::Multiple},
        {"permutation, outside the alphabet", fromRows({"100", "010", "001"}), "10001000x", Verdict::Multiple},
    };
    for (const Case& c : cases) {
        Puzzle p = c.puzzle;
        // Saved before the stored picture replaces it. The clues are not derived again, so they
        // still describe this picture and not the stored one.
        const std::string truth = p.solution;
        p.solution = c.stored;
        const SolveResult r = GridSolver(p, Limits{}).solve();
        EXPECT_EQ(r.verdict, c.verdict) << c.name;
        EXPECT_EQ(r.tier, Tier::Search) << c.name;
        if (c.verdict == Verdict::Unique) {
            EXPECT_EQ(r.solutions, std::vector<std::string>{truth}) << c.name;
        } else {
            EXPECT_EQ(r.solutions.size(), 2u) << c.name;
        }
        // The wrong picture must not come back as an answer, in either role of an ambiguous pair.
        EXPECT_EQ(std::find(r.solutions.begin(), r.solutions.end(), c.stored), r.solutions.end()) << c.name;
        expectFittingSolutions(p, r);
    }
}

TEST(GridSolver, HardRandomBoardShowsItsSecondPictureWithinBudget) {
    // A half-filled random board that once took millions of probes to find
    // its second picture.
    const Puzzle p = fromRows({
        "010110001111110110001010010010",
        "100001010010001000011000100101",
        "101010011010001111010110010100",
        "101110000100101110011010000011",
        "001101110011000111111100110010",
        "110110011101001010101010001001",
        "110011001110110001001010100111",
        "111001001110101010101011000011",
        "001101000010010010100000001101",
        "010000111111010100010011010010",
        "010010011010110000111100101000",
        "000101001001101110000000101011",
        "000001000000010101101000011110",
        "001110110001011000010000111101",
        "101100010101110001101111000101",
        "101011110100011110010100000010",
        "010010110100001010101110100110",
        "000010101111101001000001100100",
        "101111001001010000000001000111",
        "011100111001010110010110111001",
        "000111011011001001000101000100",
        "001100001100000010101100101010",
        "110011000010110001010000011010",
        "011000001101110110010101100101",
        "000011111010011101000110000001",
        "010110010111101000110110100110",
        "100100011011011001011100111011",
        "000010010100011111101101001001",
        "000010001110101010111011110011",
        "010010110100011011000101100000",
    });
    const SolveResult r = GridSolver(p, Limits{600.0, 1'000'000}).solve();
    // Running out of the million nodes would show up here as another verdict, before the pictures
    // are looked at.
    ASSERT_EQ(r.verdict, Verdict::Multiple);
    EXPECT_EQ(r.tier, Tier::Search);
    EXPECT_LE(r.nodes, 1'000'000u);
    ASSERT_EQ(r.solutions.size(), 2u);
    expectFittingSolutions(p, r);
}

}  // namespace
