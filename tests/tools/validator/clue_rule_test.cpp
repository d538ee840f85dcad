#include <gtest/gtest.h>

#include <string>

#include "models/model_level.h"
#include "tools/validator/puzzle.h"

namespace {

// The validator proves the puzzles the game shows, so it must read their
// clues exactly as the game does, broken cells included.
TEST(ClueRule, TheValidatorReadsCluesAsTheGameDoes) {
    const char* lines[] = {"", "0000", "1122001", "9912345", "?1?1", "1671881", "x5x", "666", "1299921"};
    for (const char* cells : lines) {
        std::string game;
        for (const ModelCondStruct& clue : ModelLevel::getCondInSubSequence(cells)) {
            game += std::to_string(clue.color) + "x" + std::to_string(clue.count) + " ";
        }
        std::string tool;
        for (const validator::Clue& clue : validator::cluesOfCells(cells)) {
            tool += std::to_string(clue.color) + "x" + std::to_string(clue.count) + " ";
        }
        EXPECT_EQ(tool, game) << cells;
    }
}

TEST(ClueRule, SixToEightAreNoCellValueInEither) {
    for (char c : std::string("678?x")) {
        EXPECT_EQ(validator::charValue(c), -1) << c;
        EXPECT_EQ(ModelLevel::getPenColorInSequence(0, std::string(1, c)), -1) << c;
    }
}

}  // namespace
