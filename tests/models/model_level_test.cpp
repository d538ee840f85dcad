/*
 * Checks what a level derives from its solution string: row and column clues, the longest clue
 * lists, the colours in use, and cells looked up by point. Some functions are static and take a
 * bare string or point; the others need a level opened with a selector entry first. Refused
 * entries are tried too, and must leave the level as empty as before. Clue tags, puzzle names and
 * thumbnail colours are checked as well.
 */
#include "models/model_level.h"

#include <gtest/gtest.h>

#include "models_fixture.h"

namespace {

// The tutorial's solution, rows 01000 11101 11110 10100 10100.
constexpr const char* kStep = "0100011101111101010010100";

using Conds = std::vector<ModelCondStruct>;

// Builds an expected clue from a colour and a run length, to keep the tables short.
ModelCondStruct c(int color, int count) { return {static_cast<kDrawToolType>(color), count}; }

class ModelLevelTest : public ModelsFixture {};

// Two cases are kept apart: a position outside the string gives 0, as a blank does, while an
// undecided or unknown character inside it gives -1. The string has 8 characters, so 8 is the
// first position past the end.
TEST_F(ModelLevelTest, ReadsSequenceCellsAndOutOfRangeAsZero) {
    // 6, 7 and 8 are not cell values: they read as "?" does.
    const std::string s = "0?9x5678";
    struct Case { int position; int expected; };
    const Case cases[] = {{-1, 0}, {0, 0},  {1, -1}, {2, 9},  {3, -1},
                          {4, 5},  {5, -1}, {6, -1}, {7, -1}, {8, 0}, {1000, 0}};
    for (const auto& tc : cases) {
        EXPECT_EQ(ModelLevel::getPenColorInSequence(tc.position, s), tc.expected) << "position " << tc.position;
    }
    EXPECT_EQ(ModelLevel::getPenColorInSequence(0, ""), 0);
}

// A run ends where the colour changes, even with no blank between: "1122001" gives two 1s, two 2s
// and one 1. Characters that are not cell values separate runs as blanks do, so "1671881" gives
// three single 1s.
TEST_F(ModelLevelTest, CluesAreMaximalRunsAboveZeroIncludingTouchingColours) {
    struct Case { const char* cells; Conds expected; };
    const Case cases[] = {
        {"1122001", {c(1, 2), c(2, 2), c(1, 1)}},
        {"0000", {}},
        {"1111", {c(1, 4)}},
        {"", {}},
        {"?1?1", {c(1, 1), c(1, 1)}},
        {"9912345", {c(9, 2), c(1, 1), c(2, 1), c(3, 1), c(4, 1), c(5, 1)}},
        {"0110?220", {c(1, 2), c(2, 2)}},
        {"1", {c(1, 1)}},
        {"1671881", {c(1, 1), c(1, 1), c(1, 1)}},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(ModelLevel::getCondInSubSequence(tc.cells), tc.expected) << tc.cells;
    }
}

TEST_F(ModelLevelTest, BuildsRowAndColumnCluesOfTheSolution) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(5, 2, 5, 5, kStep)));
    const Conds rows[] = {{c(1, 1)}, {c(1, 3), c(1, 1)}, {c(1, 4)}, {c(1, 1), c(1, 1)}, {c(1, 1), c(1, 1)}};
    // A column takes every fifth character: the first reads 0, 1, 1, 1, 1 and gives one run of 4.
    const Conds columns[] = {{c(1, 4)}, {c(1, 3)}, {c(1, 4)}, {c(1, 1)}, {c(1, 1)}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(level.getLCondInRow(i), rows[i]) << "row " << i;
        EXPECT_EQ(level.getTCondInCol(i), columns[i]) << "column " << i;
    }
    // Rows and columns outside the grid give an empty list, so callers get no error to handle.
    EXPECT_TRUE(level.getLCondInRow(-1).empty());
    EXPECT_TRUE(level.getLCondInRow(5).empty());
    EXPECT_TRUE(level.getTCondInCol(5).empty());
    // This is the greatest number of clues in one row, not the longest run: the row 11101 has two.
    EXPECT_EQ(level.getMaxLengthLCond(), 2);
    EXPECT_EQ(level.getMaxLengthTCond(), 1);
    EXPECT_EQ(level.getMaxLengthLCond(), 2);  // from the cache
}

TEST_F(ModelLevelTest, ColumnCluesOfAColourPuzzleRunTopToBottom) {
    // 3 x 4: columns read 1120, 2219, 0099.
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(1, 1, 3, 4, "120" "120" "210" "999")));
    // Characters 0, 3, 6 and 9 of the solution are 1, 1, 2 and 9. Reading upwards would give the
    // same runs in reverse order.
    EXPECT_EQ(level.getTCondInCol(0), (Conds{c(1, 2), c(2, 1), c(9, 1)}));
    EXPECT_EQ(level.getTCondInCol(1), (Conds{c(2, 2), c(1, 1), c(9, 1)}));
    EXPECT_EQ(level.getTCondInCol(2), (Conds{c(9, 1)}));
    EXPECT_EQ(level.getLCondInRow(3), (Conds{c(9, 3)}));
    EXPECT_EQ(level.getMaxLengthTCond(), 3);
    EXPECT_EQ(level.getMaxLengthLCond(), 2);
}

TEST_F(ModelLevelTest, EmptyCluesAreComputedAgainAndGiveZero) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(1, 1, 2, 2, "0000")));
    // A grid without painted cells has no clues, so both lengths are 0 rather than 1.
    EXPECT_EQ(level.getMaxLengthLCond(), 0);
    EXPECT_EQ(level.getMaxLengthTCond(), 0);
}

// The list is sorted by value, whatever the order in the solution: "5432" gives 2 to 5. Blank
// comes first, and counts only if the solution has a 0, so "1919" has two entries. The digits 6, 7
// and 8 are left out.
TEST_F(ModelLevelTest, ColoursListCountsBlankAndIgnoresUnusedValues) {
    struct Case { const char* solution; std::vector<kDrawToolType> expected; };
    const Case cases[] = {
        {"0190", {kDrawToolEmpty, kDrawToolColor1, kDrawToolColor9}},
        {"1919", {kDrawToolColor1, kDrawToolColor9}},
        {"0101", {kDrawToolEmpty, kDrawToolColor1}},
        {"5432", {kDrawToolColor2, kDrawToolColor3, kDrawToolColor4, kDrawToolColor5}},
        {"1678", {kDrawToolColor1}},
        {"0000", {kDrawToolEmpty}},
    };
    for (const auto& tc : cases) {
        ModelLevel level;
        ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(1, 1, 2, 2, tc.solution)));
        EXPECT_EQ(level.getColorsList(), tc.expected) << tc.solution;
        EXPECT_EQ(level.getColorsCount(), static_cast<int>(tc.expected.size())) << tc.solution;
    }
}

TEST_F(ModelLevelTest, RefusesASolutionOfTheWrongLengthOrBeyondTheLargestSide) {
    ModelLevel level;
    EXPECT_FALSE(level.initWithGameSelectorItem(makeItem(9, 1, 10, 10, std::string(99, '1'))));
    EXPECT_FALSE(level.initWithGameSelectorItem(makeItem(9, 1, 10, 10, std::string(101, '1'))));
    // -2 x -2 is 4, the length of the string, so comparing lengths alone would let this entry
    // through.
    EXPECT_FALSE(level.initWithGameSelectorItem(makeItem(9, 1, -2, -2, "1111")));
    // The length fits here as well; the side of 100 is what gets it refused.
    EXPECT_FALSE(level.initWithGameSelectorItem(makeItem(9, 1, 100, 1, std::string(100, '1'))));
    EXPECT_FALSE(level.initWithGameSelectorItem(nullptr));
    // Nothing of the refused entries reached the model.
    EXPECT_EQ(level.getItem(), nullptr);
    // One level takes all five refusals in a row, so a field set before a check failed would show
    // here.
    EXPECT_EQ(level.getWidth(), 0);
    EXPECT_EQ(level.getLevelIndex(), 0);
    EXPECT_TRUE(level.getEtalonSequence().empty());
}

TEST_F(ModelLevelTest, KeepsTheEntryFieldsAndReadsSolutionCellsByPoint) {
    const auto item = makeItem(17, 2, 3, 2, "102" "090");
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item));
    EXPECT_EQ(level.getItem(), item.get());
    EXPECT_EQ(level.getLevelIndex(), 17);
    EXPECT_EQ(level.getBuild(), 2);
    EXPECT_EQ(level.getWidth(), 3);
    EXPECT_EQ(level.getHeight(), 2);
    // {2.9, 0.2} becomes column 2 of row 0, whose character is 2.
    EXPECT_EQ(level.getEtalonPenColorByPoint({2.9f, 0.2f}), kDrawToolColor2);  // truncated
    EXPECT_EQ(level.getEtalonPenColorByPoint({1, 1}), kDrawToolColor9);
    EXPECT_EQ(level.getEtalonPenColorByPoint({3, 0}), kDrawToolEmpty);  // beside the grid, not the next row
    EXPECT_EQ(level.getEtalonPenColorByPoint({0, -1}), kDrawToolEmpty);
}

TEST_F(ModelLevelTest, PuzzleNameFollowsTheLanguageAndFallsBackToEnglish) {
    const auto item = makeItem(17, 1, 1, 1, "1");
    ModelLevel level;
    EXPECT_EQ(level.getPuzzleName(false), "");  // no puzzle yet
    ASSERT_TRUE(level.initWithGameSelectorItem(item));
    EXPECT_EQ(level.getPuzzleName(true), "");
    // The names are set after the level was opened and still show, because the level reads them
    // from the shared entry at each call.
    item->setNameEn("Hedgehog");
    EXPECT_EQ(level.getPuzzleName(true), "Hedgehog");
    item->setNameRu("Ёжик");
    EXPECT_EQ(level.getPuzzleName(false), "Hedgehog");
    EXPECT_EQ(level.getPuzzleName(true), "Ёжик");
}

// A row clue's tag is 2000000 + 1000 * x + y with x the clue and y the row; a column clue's is
// 3000000 + 1000 * x + y with x the column and y the clue. Fractions are cut off first, so {4.7,
// 2.2} gives 3004002.
TEST_F(ModelLevelTest, ClueTagsFollowTheStoredFormulas) {
    EXPECT_EQ(ModelLevel::__getTagByLCondPoint({1, 3}), 2001003);
    EXPECT_EQ(ModelLevel::__getTagByTCondPoint({12, 0}), 3012000);
    EXPECT_EQ(ModelLevel::__getTagByLCondPoint({0, 0}), 2000000);
    EXPECT_EQ(ModelLevel::__getTagByTCondPoint({4.7f, 2.2f}), 3004002);
}

TEST_F(ModelLevelTest, ThumbnailColoursAndWhiteForTheRest) {
    EXPECT_EQ(rgbForDrawTool(1), engine::Color3B(0, 0, 0));
    EXPECT_EQ(rgbForDrawTool(2), engine::Color3B(222, 0, 0));
    EXPECT_EQ(rgbForDrawTool(3), engine::Color3B(0, 150, 0));
    EXPECT_EQ(rgbForDrawTool(4), engine::Color3B(50, 120, 255));
    EXPECT_EQ(rgbForDrawTool(5), engine::Color3B(200, 180, 0));
    EXPECT_EQ(rgbForDrawTool(9), engine::Color3B(150, 150, 150));
    // White covers undecided, blank, the unused digits 6 to 8 and values beyond the range on both
    // sides.
    for (int value : {-100, -1, 0, 6, 7, 8, 10}) EXPECT_EQ(rgbForDrawTool(value), engine::Color3B::white()) << value;
}

}  // namespace
