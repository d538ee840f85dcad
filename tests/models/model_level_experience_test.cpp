/*
 * Checks when a level counts as solved and how much experience solving or discovering it gives.
 * Most value tests build a solution from a size, a number of leading blanks and a string of colour
 * digits, because the expected values follow from those three. The solving value also takes a
 * factor, which is either passed in or drawn from the shared random generator, so one test seeds
 * that generator to predict the draw.
 */
#include <gtest/gtest.h>

#include "lib/helper.h"
#include "models/model_level.h"
#include "models_fixture.h"

namespace {

class ModelLevelExperienceTest : public ModelsFixture {
protected:
    // A width x height solution: `blanks` blank cells, then the colours in turn.
    ModelLevel* build(int width, int height, int blanks, const std::string& colours) {
        std::string solution;
        for (int i = 0; i < width * height; ++i) {
            // After the blanks the colours repeat in turn: with 3 blanks and "123", cells 3, 4 and
            // 5 get 1, 2 and 3, and cell 6 starts again at 1. This puts every listed colour in the
            // grid once enough painted cells follow.
            solution.push_back(i < blanks ? '0' : colours[static_cast<size_t>(i - blanks) % colours.size()]);
        }
        // The fixture owns the levels through pointers, so a returned raw pointer stays valid
        // until the fixture is destroyed, even when the vector grows.
        levels_.push_back(std::make_unique<ModelLevel>());
        // Each level gets an index of its own, starting at 101. EXPECT is used because ASSERT
        // returns without a value and would not compile in a function that returns a pointer.
        EXPECT_TRUE(levels_.back()->initWithGameSelectorItem(makeItem(++next_, 1, width, height, solution)));
        return levels_.back().get();
    }
    void setGrid(ModelLevel* level, const std::string& grid) {
        for (int i = 0; i < static_cast<int>(grid.size()); ++i) {
            const char cell = grid[static_cast<size_t>(i)];
            // Cell i lies in column i % width and row i / width. A '?' is passed as -1, the
            // undecided value.
            level->setUserPenColorByPoint({static_cast<float>(i % level->getWidth()),
                                           static_cast<float>(i / level->getWidth())},
                                          cell == '?' ? -1 : cell - '0');
        }
    }

private:
    std::vector<std::unique_ptr<ModelLevel>> levels_;
    int next_ = 100;
};

TEST_F(ModelLevelExperienceTest, CompletionTreatsUndecidedAsBlank) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(makeItem(1, 1, 3, 2, "102" "090")));
    struct Case { const char* grid; bool complete; };
    const Case cases[] = {
        {"1?2?9?", true},   // undecided wherever the solution is blank
        {"102090", true},   // every blank marked
        {"1?2?90", true},
        {"??????", false},
        {"1?20?9", false},  // painted cells in the wrong places
        {"1?2?0?", false},  // a blank mark on a painted cell
        {"1?2?1?", false},  // the wrong colour
        {"112?9?", false},  // a painted blank cell
    };
    // One level serves all cases, since each grid string sets all six cells again.
    for (const auto& tc : cases) {
        setGrid(&level, tc.grid);
        EXPECT_EQ(level.isGameComplete(), tc.complete) << tc.grid;
    }
}

// The base is size times colour factor times blank factor: 10 x 10 with 50 blanks and 4 colours is
// 100 x 1.5 x 2.6 = 390. The blank cells count as a colour, and the blank factor jumps from 1 at 9
// blanks to 1.2 at 10.
TEST_F(ModelLevelExperienceTest, SolvingValueFollowsColoursAndBlankShare) {
    struct Case { int width, height, blanks; const char* colours; int base; };
    const Case cases[] = {
        {10, 10, 40, "1", 220},     // colours (0, 1): factor 1; e = 0.4: 2.2
        {10, 10, 0, "1", 100},      // no blank cells keeps factor 1
        {10, 10, 9, "1", 100},      // e = 0.09
        {10, 10, 10, "1", 120},     // e = 0.1 exactly
        {10, 10, 30, "1", 180},     // e = 0.3 exactly: 1.8
        {10, 10, 66, "1", 300},     // about two thirds: 3
        {10, 10, 70, "1", 240},
        {10, 10, 85, "1", 180},
        {10, 10, 95, "1", 120},
        {10, 10, 100, "", 120},     // nothing but blank
        {10, 10, 20, "12", 175},    // 3 colours: 1.25 x 1.4
        {10, 10, 50, "123", 390},   // 4 colours: 1.5 x 2.6
        {15, 15, 25, "1234", 540},  // 5 colours: 2 x 1.2
        {15, 15, 50, "1234", 630},  // e = 0.22: 1.4
        {5, 5, 0, "123459", 50},    // 6 colours, no blank: 2
    };
    for (const auto& tc : cases) {
        ModelLevel* level = build(tc.width, tc.height, tc.blanks, tc.colours[0] ? tc.colours : "0");
        SCOPED_TRACE(std::to_string(tc.blanks) + " blanks, colours " + tc.colours);
        EXPECT_EQ(level->getExperienceValueForComplete(1.0f), tc.base);
        EXPECT_EQ(level->getExperienceValueForComplete(0.8f), static_cast<int>(tc.base * static_cast<double>(0.8f)));
        // The result is cut off, not rounded: 220 x 1.4999 is about 329.98 and gives 329.
        EXPECT_EQ(level->getExperienceValueForComplete(1.4999f), static_cast<int>(tc.base * static_cast<double>(1.4999f)));
    }
}

TEST_F(ModelLevelExperienceTest, SolvingValueDrawsItsFactorFromTheSeededGenerator) {
    ModelLevel* level = build(10, 10, 40, "1");
    for (long seed : {1L, 42L, 20261222L}) {
        morvane::Helper::initRandSeeds(seed);
        const float factor = morvane::Helper::getRandFloat(0.8f, 1.5f);
        // Seeding again with the same number makes the level draw the factor just read. This holds
        // only while the level's first draw uses the same range, 0.8 to 1.5.
        morvane::Helper::initRandSeeds(seed);
        const int value = level->getExperienceValueForComplete();
        EXPECT_EQ(value, static_cast<int>(220.0 * factor)) << seed;
        EXPECT_GE(value, 176);
        // 220 x 1.5 would be 330, so this bound also says the upper end is not reached.
        EXPECT_LE(value, 329);
    }
}

// The value is size times colour factor times 0.33, cut off: 225 x 2 x 0.33 is 148.5 and gives
// 148. The share of blanks plays no part here, only whether there are some, as they add a colour.
TEST_F(ModelLevelExperienceTest, DiscoveryValueIsAThirdOfTheColouredSize) {
    struct Case { int width, height, blanks; const char* colours; int expected; };
    const Case cases[] = {
        {10, 10, 40, "1", 33},
        {15, 15, 30, "1234", 148},  // colours count 5
        {20, 20, 0, "12", 132},     // 2 colours, no blank
        {25, 25, 100, "12", 257},   // 3 colours: 625 x 1.25 x 0.33
        {5, 5, 3, "123", 12},       // 4 colours: 25 x 1.5 x 0.33
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(build(tc.width, tc.height, tc.blanks, tc.colours)->getExperienceValueForDiscovery(), tc.expected)
            << tc.width << "x" << tc.height << " " << tc.colours;
    }
}

}  // namespace
