/*
 * Tests the solver for a single line, which keeps for each cell exactly those values that some
 * placement of the clues allows. Cells are bit masks, so masks() builds them from readable text
 * and text() turns the result back for comparison. The table covers solvable and contradictory
 * lines; the tests after it cover writing the result over the input and runs too long for int
 * sums.
 */
#include "tools/validator/line_solver.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

using namespace validator;

namespace {

// Masks written as text: one group per cell, the characters are the values it
// may take ("01" = blank or black, "?" = anything of 0, 1, 2, 3).
std::vector<CellMask> masks(const std::vector<std::string>& cells) {
    std::vector<CellMask> out;
    for (const std::string& c : cells) {
        CellMask m = 0;
        // The bit is the value's slot and not the value itself, so value 9 need not be bit 9. "01"
        // sets two bits, meaning that the cell is still undecided between blank and black.
        for (char v : c == "?" ? std::string("0123") : c) m |= static_cast<CellMask>(1u << valueSlot(v - '0'));
        out.push_back(m);
    }
    return out;
}

// Characters come out in slot order, so the expected texts have to be written in that order too:
// "01" and not "10".
std::vector<std::string> text(const std::vector<CellMask>& m) {
    std::vector<std::string> out;
    for (CellMask x : m) {
        std::string s;
        for (int slot = 0; slot < kValueCount; ++slot)
            if (x >> slot & 1) s.push_back(valueChar(slotValue(slot)));
        out.push_back(s);
    }
    return out;
}

struct LineCase {
    const char* name;
    ClueLine clues;
    std::vector<std::string> in;
    bool solvable;
    // Compared only when solvable is true; contradictory lines leave it empty.
    std::vector<std::string> out;
};

// Without this, ctest lists each case as the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineSolverCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineSolverCases, KeepsExactlyThePossibleValues) {
    const LineCase& c = GetParam();
    auto cells = masks(c.in);
    std::vector<CellMask> result(cells.size());
    LineSolver solver;
    ASSERT_EQ(solver.solve(c.clues, cells.data(), static_cast<int>(cells.size()), result.data()), c.solvable);
    if (c.solvable) {
        EXPECT_EQ(text(result), c.out);
    }
}

const std::vector<std::string> kOpen5(5, "01");

// In "overlap" a run of 4 in 5 cells starts at 0 or 1, and both starts cover cells 1 to 3.
// "colours with slack" has one spare cell, so the fillings are 22330, 22033 and 02233; read column
// by column they give 02, 2, 023, 3 and 03.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineSolverCases,
    ::testing::Values(
        LineCase{"full", {{1, 5}}, kOpen5, true, {"1", "1", "1", "1", "1"}},
        LineCase{"empty", {}, kOpen5, true, {"0", "0", "0", "0", "0"}},
        LineCase{"overlap", {{1, 4}}, kOpen5, true, {"01", "1", "1", "1", "01"}},
        LineCase{"two runs one colour need a gap", {{1, 2}, {1, 2}}, kOpen5, true, {"1", "1", "0", "1", "1"}},
        LineCase{"too long", {{1, 3}, {1, 2}}, kOpen5, false, {}},
        LineCase{"nothing fixed", {{1, 1}}, {"01", "01", "01"}, true, {"01", "01", "01"}},
        // Different colours may touch, so 3 + 2 fills five cells exactly.
        LineCase{"colours touch", {{2, 3}, {3, 2}}, std::vector<std::string>(5, "0123"), true,
                 {"2", "2", "2", "3", "3"}},
        LineCase{"colours with slack", {{2, 2}, {3, 2}}, std::vector<std::string>(5, "0123"), true,
                 {"02", "2", "023", "3", "03"}},
        LineCase{"known cell anchors the run", {{1, 2}}, {"01", "01", "01", "1", "01", "01"}, true,
                 {"0", "0", "01", "1", "01", "0"}},
        LineCase{"blank splits", {{1, 2}}, {"01", "0", "01", "01", "0"}, true, {"0", "0", "1", "1", "0"}},
        LineCase{"contradiction with a known cell", {{1, 1}}, {"1", "1", "01"}, false, {}},
        LineCase{"colour cell must be its run", {{1, 1}, {2, 1}}, {"?", "?", "?", "2"}, true,
                 {"01", "01", "01", "2"}},
        LineCase{"grey is value 9", {{9, 2}}, {"09", "09"}, true, {"9", "9"}}),
    [](const ::testing::TestParamInfo<LineCase>& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(LineSolver, InPlaceUse) {
    auto cells = masks({"01", "01", "01"});
    LineSolver solver;
    // Input and output are the same array, so the solver must not read a cell's old mask after
    // overwriting it. The run of 2 starts at 0 or 1, which makes the middle cell certain.
    ASSERT_TRUE(solver.solve({{1, 2}}, cells.data(), 3, cells.data()));
    EXPECT_EQ(text(cells), (std::vector<std::string>{"01", "1", "01"}));
}

// Clues as long as an int holds must not wrap round into a placement.
TEST(LineSolver, RunsLongerThanTheLineNeverFit) {
    const int huge = std::numeric_limits<int>::max();
    // The second line needs a gap between its runs and the third does not, as its colours differ;
    // both sums exceed the int range.
    for (const ClueLine& clues : {ClueLine{{1, huge}}, ClueLine{{1, huge}, {1, 2}}, ClueLine{{1, 1}, {2, huge}}}) {
        auto cells = masks({"01", "01", "01"});
        LineSolver solver;
        EXPECT_FALSE(solver.solve(clues, cells.data(), 3, cells.data()));
    }
}

}  // namespace
