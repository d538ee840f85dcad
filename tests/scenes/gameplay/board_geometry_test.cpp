// The board's geometry, tags and lines as the gameplay screen builds them.

#include <map>

#include "engine/nodes/sprite.h"
#include "nodes/grid_cond_node.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// Rows: "1 1", "5", "5", "3", "1"; columns "2", "4", "4", "4", "2".
constexpr const char* kHeart = "0101011111111110111000100";

class BoardGeometryTest : public GameplayFixture {};

TEST_F(BoardGeometryTest, FiveByFiveWithTwoRowCluesAndOneColumnClue) {
    GameplayScene* screen = open(5, 5, kHeart);
    ASSERT_NE(screen, nullptr);
    const float s = screen->getCellSize();
    ASSERT_FLOAT_EQ(s, 40.0f);
    // The board holds the grid and its clue areas: 5 columns + 2 row clues wide and 5 rows + 1
    // column clue high, which is 280 x 240 with cells of 40.
    EXPECT_EQ(screen->getBoardLayer()->getContentSize(), engine::Size(7 * s, 6 * s));
    EXPECT_EQ(screen->getBoardContainer()->getContentSize(), engine::Size(7 * s, 6 * s));

    // Mapped points are cell centres: 2 clue columns + half a cell across, 1 clue row + half a
    // cell down, so (100, 60).
    EXPECT_EQ(screen->mapPoint_grip2layer({0, 0}), engine::Vec2(2.5f * s, 1.5f * s));
    // Row 0 has two clues, right-aligned against the grid; row 1 has one.
    EXPECT_EQ(screen->mapPoint_lCond2layer({1, 0}, 2), engine::Vec2(1.5f * s, 1.5f * s));
    // The last argument is the number of clues in that row. With 1 clue in an area of 2 the clue
    // moves one place right, so index 0 lands at 1.5 cells and not at 0.5.
    EXPECT_EQ(screen->mapPoint_lCond2layer({0, 1}, 1), engine::Vec2(1.5f * s, 2.5f * s));
    EXPECT_EQ(screen->mapPoint_tCond2layer({4, 0}, 1), engine::Vec2(6.5f * s, 0.5f * s));

    // The nodes stand where the mapping says, found by their tags.
    engine::Node* cell = screen->getBoardLayer()->getChildByTag(GameplayScene::getTagByGridPoint({3, 2}));
    ASSERT_NE(cell, nullptr);
    // Tags pack x in the thousands and y in the units above a base for the kind of node, so this
    // one is 1003002.
    EXPECT_EQ(cell->getTag(), 1000000 + 3 * 1000 + 2);
    EXPECT_EQ(cell->getPosition(), screen->mapPoint_grip2layer({3, 2}));
    auto* rowClue = dynamic_cast<GridCondNode*>(screen->getBoardLayer()->getChildByTag(2000000 + 1000 + 0));
    ASSERT_NE(rowClue, nullptr);
    EXPECT_EQ(rowClue->getPosition(), engine::Vec2(1.5f * s, 1.5f * s));
    EXPECT_EQ(rowClue->getCount(), 1);
    // For column clues the thousands hold the column and the units the place in it: 3001000 is the
    // first clue of column 1.
    auto* columnClue = dynamic_cast<GridCondNode*>(screen->getBoardLayer()->getChildByTag(3000000 + 1000 + 0));
    ASSERT_NE(columnClue, nullptr);
    EXPECT_EQ(columnClue->getCount(), 4);

    // Rows first, each left to right, then columns.
    const std::vector<int32_t> expectedTags = {2000000, 2001000, 2000001, 2000002, 2000003, 2000004,
                                               3000000, 3001000, 3002000, 3003000, 3004000};
    // The order is not that of the numbers, as 2001000 comes before 2000001. Comparing whole
    // vectors checks the order as well as the contents.
    EXPECT_EQ(screen->getCondTags(), expectedTags);
}

TEST_F(BoardGeometryTest, PositionsMapToCellsAndClampToTheGrid) {
    GameplayScene* screen = open(5, 5, kHeart);
    ASSERT_NE(screen, nullptr);
    const float s = screen->getCellSize();
    struct Case {
        engine::Vec2 position;
        engine::Vec2 cell;
        engine::Vec2 normalized;
    };
    // Cells are 40 wide and the grid starts at (80, 40). The origin lies exactly 2 cells left and
    // 1 above, yet maps to (-3, -2). In the last case y is (-780 - 40) / 40 = -20.5, which gives
    // -21.
    const Case cases[] = {
        {{2 * s, 1 * s}, {0, 0}, {0, 0}},
        {{2 * s - 1, 1 * s}, {-1, 0}, {0, 0}},
        {{7 * s - 0.5f, 6 * s - 0.5f}, {4, 4}, {4, 4}},
        {{7 * s + 3, 1 * s + 3}, {5, 0}, {4, 0}},
        // Left of and above the grid every position counts one further out,
        // exact multiples of the cell size included.
        {{0, 0}, {-3, -2}, {0, 0}},
        {{2 * s + 1.5f * s, 1 * s - 20.5f * s}, {1, -21}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.y));
        const engine::Vec2 cell = screen->mapPoint_layer2grip(c.position);
        EXPECT_EQ(cell, c.cell);
        // The mapping itself does not clamp, so a position off the grid gives an index off the
        // grid. Normalizing brings both axes into 0 to 4 and must come before such a cell is used.
        EXPECT_EQ(screen->normalizeGripPoint(cell), c.normalized);
    }
    // The board layer's y axis points down: the top-left cell is top-left on screen.
    const engine::Vec2 topLeft = cellWorld(screen, 0, 0);
    const engine::Vec2 bottomRight = cellWorld(screen, 4, 4);
    EXPECT_LT(topLeft.x, bottomRight.x);
    // World y grows upwards, so the upper cell has the larger y here although its layer y is the
    // smaller one.
    EXPECT_GT(topLeft.y, bottomRight.y);
}

TEST_F(BoardGeometryTest, EveryFifthLineAndTheOuterEdgesAreOpaque) {
    // 12 x 7 with clue areas of 6 and 4 cells.
    const std::string solution = "101010101010"
                                 "010101010101"
                                 "101010101010"
                                 "010101010101"
                                 "101010101010"
                                 "010101010101"
                                 "101010101010";
    GameplayScene* screen = open(12, 7, solution);
    ASSERT_NE(screen, nullptr);
    const float s = screen->getCellSize();
    const int left = screen->getModel()->getMaxLengthLCond();
    const int top = screen->getModel()->getMaxLengthTCond();
    // A row of 12 that alternates from its first cell has 6 runs, and a column of 7 that does so
    // has 4. These two numbers fix where the grid begins.
    ASSERT_EQ(left, 6);
    ASSERT_EQ(top, 4);

    // Vertical lines by their x, horizontal ones by their y.
    std::map<int, const engine::Node*> vertical, horizontal;
    for (engine::Node* child : screen->getBoardLayer()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite == nullptr || sprite->getImageName() != "dot-black.png") continue;
        // All lines use one image, so the anchor tells their direction. Dividing by the cell size
        // turns the position into a whole number of cells, and two lines at the same place would
        // share a key and make the count below too small.
        if (sprite->getAnchorPoint() == engine::Vec2(0.5f, 0)) vertical[static_cast<int>(sprite->getPositionX() / s)] = sprite;
        if (sprite->getAnchorPoint() == engine::Vec2(0, 0.5f)) horizontal[static_cast<int>(sprite->getPositionY() / s)] = sprite;
    }
    // 6 clue columns and 12 cells need 19 vertical lines; 4 clue rows and 7 cells need 12
    // horizontal ones.
    ASSERT_EQ(vertical.size(), static_cast<size_t>(left + 12 + 1));
    ASSERT_EQ(horizontal.size(), static_cast<size_t>(top + 7 + 1));
    for (const auto& [column, line] : vertical) {
        const int i = column - left;
        // Fives are counted from the grid's edge, and into the clue area too: -5 % 5 is 0, so
        // column 1 is strong. The outer edges need terms of their own, because -6 % 5 is -1 and 12
        // % 5 is 2.
        const bool strong = column == 0 || i % 5 == 0 || i == 12;
        SCOPED_TRACE("vertical " + std::to_string(i));
        EXPECT_EQ(line->getOpacity(), strong ? 255 : 64);
        // Inside the clue area a line leaves out the top clues.
        const bool inClues = i < 0 && column != 0;
        // Lines between row clues start below the top clue area, at 4 cells, and lie lower in the
        // drawing order than the lines that run the full height.
        EXPECT_EQ(line->getPositionY(), inClues ? top * s : 0.0f);
        EXPECT_EQ(line->getLocalZOrder(), inClues ? 10 : 20);
    }
    for (const auto& [row, line] : horizontal) {
        const int i = row - top;
        const bool strong = row == 0 || i % 5 == 0 || i == 7;
        SCOPED_TRACE("horizontal " + std::to_string(i));
        EXPECT_EQ(line->getOpacity(), strong ? 255 : 64);
        // The same rule turned round: lines between the column clues start at the grid's left
        // edge, 6 cells in. The top edge itself runs the full width.
        EXPECT_EQ(line->getPositionX(), (i < 0 && row != 0) ? left * s : 0.0f);
    }
}

TEST_F(BoardGeometryTest, LargeBoardsAreShrunkToThePaperAndSmallOnesAreNot) {
    GameplayScene* small = open(5, 5, kHeart);
    ASSERT_NE(small, nullptr);
    EXPECT_FLOAT_EQ(small->getMinScale(), 1.0f);
    EXPECT_FLOAT_EQ(small->getMaxScale(), 1.33f);
    EXPECT_FLOAT_EQ(small->getBoardContainer()->getScale(), 1.0f);

    std::string stripes;
    for (int row = 0; row < 25; ++row) {
        // A chequered board is the worst case for clues: 13 single runs in the fullest lines, so
        // 13 + 25 = 38 cells a side.
        for (int column = 0; column < 25; ++column) stripes += ((row + column) % 2 == 0) ? '1' : '0';
    }
    GameplayScene* large = open(25, 25, stripes);
    ASSERT_NE(large, nullptr);
    const engine::Size board = large->getBoardContainer()->getContentSize();
    const float fitted = large->getMinScale();
    EXPECT_LT(fitted, 1.0f);
    // It fits the paper inside its spacing in both directions, and touches one of them.
    const float paperHeight = 640.0f;
    // The spacing of 4 counts at both ends, leaving 632 for the board's scaled height.
    EXPECT_LE(board.height * fitted, paperHeight - 2 * 4.0f + 0.01f);
    EXPECT_FLOAT_EQ(large->getBoardContainer()->getScale(), fitted);
    EXPECT_EQ(large->getBoardContainer()->getPosition(), engine::Vec2(0, 0));
}

TEST_F(BoardGeometryTest, TheBoardShowsTheSavedGridAndDimmedClues) {
    // The same item is used for saving and for opening, so that the screen finds the progress
    // stored for it.
    const auto item = makeItem(5, 5, kHeart);
    {
        ModelLevel level;
        ASSERT_TRUE(level.initWithGameSelectorItem(item));
        level.setUserPenColorByPoint({1, 0}, 1);
        level.setUserPenColorByPoint({0, 0}, 0);
        level.turnOffCondHelperById(3002000);
        // The save must come before the screen is opened, which reads the stored state and not
        // this level object.
        ASSERT_TRUE(level.saveUserData());
    }
    GameplayScene* screen = open(item);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownValue(screen, 1, 0), 1);
    EXPECT_EQ(shownValue(screen, 0, 0), 0);
    // An untouched cell reads -1, distinct from the 0 of a cell marked blank above.
    EXPECT_EQ(shownValue(screen, 2, 0), -1);
    auto* dimmed = dynamic_cast<GridCondNode*>(screen->getBoardLayer()->getChildByTag(3002000));
    ASSERT_NE(dimmed, nullptr);
    EXPECT_FALSE(dimmed->getIsEnabled());
}

}  // namespace
