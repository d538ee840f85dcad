#include <gtest/gtest.h>

#include "models/cell_values.h"
#include "models/model_level.h"
#include "models/rewind_to_correct.h"
#include "models_fixture.h"

namespace {

using Outcome = RewindToCorrect::Outcome;
using Answer = RewindToCorrect::Answer;

// A 1 x 6 line: two cells of colour 1, a blank, one of colour 2, two blanks.
constexpr const char* kSolution = "110200";

TEST(RewindToCorrectTest, MistakeIsADecidedCellOtherThanTheSolution) {
    struct Case {
        const char* grid;
        bool mistake;
    };
    const Case cases[] = {
        {"??????", false},  // nothing decided
        {"110200", false},  // solved
        {"1?0???", false},  // partly decided, all right
        {"0?????", true},   // a blank mark on a painted cell
        {"???1??", true},   // the wrong colour
        {"?1????", false},
        {"?????1", true},   // paint on a blank cell
        {"??7???", false},  // not a cell value: undecided
        {"11020", true},    // another length is never this puzzle
    };
    for (const Case& c : cases) EXPECT_EQ(RewindToCorrect::hasMistake(c.grid, kSolution), c.mistake) << c.grid;
}

TEST(RewindToCorrectTest, FindsTheLatestCorrectGridOfTheHistory) {
    struct Case {
        std::vector<std::string> history;
        std::string current;
        Answer answer;
    };
    const Case cases[] = {
        {{}, "1?????", {Outcome::NoMistake, -1}},
        {{"??????", "1?????"}, "11????", {Outcome::NoMistake, -1}},
        // Three mistakes made one after the other: back to before the first.
        {{"??????", "1?????", "11????", "111???", "1111??", "11111?"}, "111111", {Outcome::Found, 2}},
        // A mistake that was mended later: the mended grid is the latest correct one.
        {{"??????", "0?????", "1?????", "1????1"}, "1???11", {Outcome::Found, 2}},
        {{"0?????", "00????"}, "000???", {Outcome::NoneInHistory, -1}},
        {{}, "0?????", {Outcome::NoneInHistory, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RewindToCorrect::find(c.history, c.current, kSolution), c.answer) << c.current;
    }
}

class ModelLevelRewindTest : public ModelsFixture {};

TEST_F(ModelLevelRewindTest, RewindIsOneUndoStepAndKeepsTheOlderHistory) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(31, 1, 6, 1, kSolution)));
    const std::vector<std::string> grids = {"1?????", "11????", "110???", "1101??", "11011?", "110111"};
    for (const std::string& grid : grids) {
        level.pushStateToUndoStack();
        for (int x = 0; x < 6; ++x) {
            level.setUserPenColorByPoint(engine::Vec2(static_cast<float>(x), 0), CellValues::valueOf(grid[x]));
        }
    }
    ASSERT_EQ(level.getUserSequence(), "110111");
    ASSERT_EQ(level.getUndoStackLength(), 6);

    EXPECT_EQ(level.rewindToLastCorrectState(), Outcome::Found);
    EXPECT_EQ(level.getUserSequence(), "110???");
    EXPECT_EQ(level.getUndoStackLength(), 7);
    // Nothing left to mend: a second press changes nothing.
    EXPECT_EQ(level.rewindToLastCorrectState(), Outcome::NoMistake);
    EXPECT_EQ(level.getUndoStackLength(), 7);

    // The player changes their mind: one undo brings back the grid they left.
    ASSERT_TRUE(level.popStateFromUndoStack());
    EXPECT_EQ(level.getUserSequence(), "110111");
    ASSERT_TRUE(level.popStateFromUndoStack());
    EXPECT_EQ(level.getUserSequence(), "11011?");
}

TEST_F(ModelLevelRewindTest, NothingChangesWithoutACorrectGrid) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(32, 1, 6, 1, kSolution)));
    level.setUserPenColorByPoint(engine::Vec2(0, 0), 0);
    EXPECT_EQ(level.rewindToLastCorrectState(), Outcome::NoneInHistory);
    EXPECT_EQ(level.getUserSequence(), "0?????");
    EXPECT_EQ(level.getUndoStackLength(), 0);
}

}  // namespace
