/*
 * Checks the small picture of a puzzle by drawing levels and inspecting the nodes that come out. A
 * test puts the option and the player's cells in place first and then calls makePreview, because
 * drawForModelLevel chooses what to build from them. The result is a frame layer holding a cells
 * layer with one square per filled cell, joined by sprites and a label that depend on showEtalon
 * and on the player's progress. The finders pick those children out by type or image name, and the
 * tests compare their size, place, colour and opacity.
 */
#include "nodes/puzzle_preview_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"

namespace {

class PuzzlePreviewNodeTest : public BoardFixture {
protected:
    // EXPECT_NE is used because a fatal ASSERT cannot stand in a function that returns a value.
    // The level may be null: it goes straight to drawForModelLevel, and NoPuzzleDrawsNothing
    // relies on that.
    PuzzlePreviewNode* makePreview(ModelLevel* level, float cellSize, bool showEtalon) {
        PuzzlePreviewNode* preview = PuzzlePreviewNode::create();
        EXPECT_NE(preview, nullptr);
        stage()->addChild(preview);
        preview->drawForModelLevel(level, cellSize, showEtalon);
        return preview;
    }

    // Searches direct children only. The cells layer is a LayerColor too, but it sits inside the
    // frame and so cannot be returned by mistake. Null means that no frame was drawn.
    static engine::LayerColor* frameOf(PuzzlePreviewNode* preview) {
        for (engine::Node* child : preview->getChildren()) {
            if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) return layer;
        }
        return nullptr;
    }

    // rfind with start 0 can match only at the beginning of the name, which makes this a prefix
    // test: "point" finds "point1.png" but not a name that has it further in. Sprites come back in
    // child order, and the dot test compares them by index.
    static std::vector<engine::Sprite*> spritesNamed(PuzzlePreviewNode* preview, const std::string& prefix) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : preview->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getImageName().rfind(prefix, 0) == 0) found.push_back(sprite);
        }
        return found;
    }

    static engine::Label* sizeLabelOf(PuzzlePreviewNode* preview) {
        for (engine::Node* child : preview->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        }
        return nullptr;
    }
};

// With the cell side s floored to a whole number, a grid of w cells is w * s + (w + 1) wide, one
// unit of line around and between the cells, and the frame adds the padding on both sides. Fifteen
// cells of 4 give 60 + 16 = 76, then 76 + 2 * 2 = 80. Five cells of 7 give 35 + 6 = 41, then 41 +
// 2 * 3 = 47.
TEST_F(PuzzlePreviewNodeTest, FrameAndGridAreSizedFromTheCellSide) {
    struct Case {
        int width, height;
        float cellSize;
        engine::Size frame;
        // Minus half the frame with the fraction dropped, so the frame is centred on the node's
        // origin to within half a unit: 55 gives -27 and 80 gives -40.
        engine::Vec2 framePosition;
        engine::Size grid;
        float padding;
    };
    const Case cases[] = {
        {10, 10, 4.0f, {55, 55}, {-27, -27}, {51, 51}, 2},
        {15, 10, 4.0f, {80, 55}, {-40, -27}, {76, 51}, 2},
        {5, 5, 7.5f, {47, 47}, {-23, -23}, {41, 41}, 3},  // the side is floored to 7
    };
    int idx = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // No cell is blank and the solution is shown, so the grid must hold exactly width * height
        // squares.
        ModelLevel* level = makeLevel(c.width, c.height, std::string(c.width * c.height, '1'), idx++);
        PuzzlePreviewNode* preview = makePreview(level, c.cellSize, true);
        engine::LayerColor* frame = frameOf(preview);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getColor4B(), engine::Color4B(198, 198, 198, 255));
        EXPECT_EQ(frame->getContentSize(), c.frame);
        EXPECT_EQ(frame->getPosition(), c.framePosition);
        EXPECT_EQ(frame->getLocalZOrder(), 1);
        EXPECT_FLOAT_EQ(frame->getRotationSkewX(), 180.0f);
        EXPECT_EQ(preview->getContentSize(), c.frame);

        engine::LayerColor* grid = preview->getCellsLayer();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->getParent(), frame);
        EXPECT_EQ(grid->getColor4B(), engine::Color4B(222, 222, 222, 255));
        EXPECT_EQ(grid->getContentSize(), c.grid);
        EXPECT_EQ(grid->getPosition(), engine::Vec2(c.padding, c.padding));
        EXPECT_EQ(grid->getChildrenCount(), static_cast<size_t>(c.width * c.height));
    }
}

// In this table showEtalon wins over everything else, then come the player's marks, and the
// preview option matters only while the level is not started. Cells set to 0 do not start a level.
TEST_F(PuzzlePreviewNodeTest, ModesChooseWhatTheSquaresShow) {
    // Solution 3 x 2:  1 2 0 / 0 3 1.
    const std::string solution = "120031";
    struct Square {
        int x, y, value;
    };
    struct Case {
        const char* name;
        std::vector<Square> userCells;
        bool showEtalon;
        bool previewsEnabled;
        // Compared by index with the children of the cells layer, so the entries must be listed
        // row by row with blank cells left out.
        std::vector<Square> squares;
        // Expected as the alpha of each square's colour. The 0 of the empty picture is never
        // compared, because that case has no squares.
        int opacity;
        bool emptyPicture;
    };
    // Cell (x, y) is character y * 3 + x of the solution: (1, 1) is character 4, a 3. Characters 2
    // and 3 are 0 and bring no square.
    const std::vector<Square> etalon = {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {2, 1, 1}};
    const std::vector<Square> painted = {{2, 0, 4}, {0, 1, 1}};
    const Case cases[] = {
        {"not started, previews on: faint solution", {}, false, true, etalon, 32, false},
        {"only blank marks count as not started", {{0, 0, 0}, {2, 1, 0}}, false, true, etalon, 32, false},
        {"not started, previews off: empty picture", {}, false, false, {}, 0, true},
        {"started: the player's grid", painted, false, false, painted, 255, false},
        {"started, previews on: still the player's grid", painted, false, true, painted, 255, false},
        {"complete scene: the solution", painted, true, false, etalon, 255, false},
    };
    int idx = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew in every case, because the option lives in a shared manager and would otherwise
        // carry over from the case before.
        OptionsManager::manager()->setIsPuzzlePreviewEnabled(c.previewsEnabled);
        ModelLevel* level = makeLevel(3, 2, solution, idx++);
        for (const Square& cell : c.userCells) {
            level->setUserPenColorByPoint(engine::Vec2(cell.x, cell.y), cell.value);
        }
        PuzzlePreviewNode* preview = makePreview(level, 4.0f, c.showEtalon);
        const auto& squares = preview->getCellsLayer()->getChildren();
        // Fatal on purpose: the loop below uses one index for both lists.
        ASSERT_EQ(squares.size(), c.squares.size());
        for (size_t i = 0; i < squares.size(); ++i) {
            const Square& expected = c.squares[i];
            auto* square = dynamic_cast<engine::LayerColor*>(squares[i]);
            ASSERT_NE(square, nullptr);
            EXPECT_EQ(square->getPosition(), PuzzlePreviewNode::getPointPosition(
                                                 engine::Vec2(expected.x, expected.y), 4.0f));
            EXPECT_EQ(square->getContentSize(), engine::Size(4, 4));
            EXPECT_EQ(square->getColor4B(),
                      engine::Color4B(PuzzlePreviewNode::getColorByPenColor(static_cast<kDrawToolType>(expected.value))
                                          .rgb(),
                                      static_cast<uint8_t>(c.opacity)));
        }
        const auto empties = spritesNamed(preview, "selector/selector-puzzle-empty.png");
        ASSERT_EQ(empties.size(), c.emptyPicture ? 1u : 0u);
        if (c.emptyPicture) {
            engine::Sprite* empty = empties.front();
            EXPECT_EQ(empty->getPosition(), engine::Vec2(0, 0));
            EXPECT_EQ(empty->getLocalZOrder(), 1);
            const engine::Size image = empty->getContentSize();
            // Keeps the divisions below meaningful when the image has not loaded with a real size.
            ASSERT_GT(image.width, 0);
            const engine::Size node = preview->getContentSize();
            // The picture shrinks to fit but never grows beyond its own size. For 3 x 2 cells of 4
            // the node is 20 x 15, so an image of 40 x 40 would get min(1, 0.5, 0.375) = 0.375.
            EXPECT_FLOAT_EQ(empty->getScale(), std::min({1.0f, node.width / image.width, node.height / image.height}));
        }
    }
}

TEST_F(PuzzlePreviewNodeTest, FirstCellOfThePlayersGridIsAtTheTopLeft) {
    ModelLevel* level = makeLevel(10, 10, std::string(100, '1'));
    level->setUserPenColorByPoint(engine::Vec2(0, 0), 1);
    PuzzlePreviewNode* preview = makePreview(level, 4.0f, false);
    preview->setPosition(100, 100);

    const auto& squares = preview->getCellsLayer()->getChildren();
    ASSERT_EQ(squares.size(), 1u);
    engine::Node* square = squares.front();
    // Mirroring can swap which corner of the square is the upper one, so two opposite corners are
    // converted and min and max find the edges.
    const engine::Vec2 a = square->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = square->convertToWorldSpace(engine::Vec2(4, 4));
    // Frame 55 x 55 from (73, 73) to (128, 128); padding 2 and one unit of line.
    EXPECT_NEAR(std::min(a.x, b.x), 76.0f, 1e-3);
    EXPECT_NEAR(std::max(a.x, b.x), 80.0f, 1e-3);
    // The mirror counts y down from the frame's top: 128 - 2 - 1 = 125, and the cell ends 4 lower
    // at 121. Without it the cell would span 76 to 80, at the bottom.
    EXPECT_NEAR(std::max(a.y, b.y), 125.0f, 1e-3);
    EXPECT_NEAR(std::min(a.y, b.y), 121.0f, 1e-3);
}

// Six values have a colour of their own. The others tried here, which are 0, 7 and two negative
// ones, fall back to opaque white.
TEST_F(PuzzlePreviewNodeTest, CellColours) {
    const std::pair<int, engine::Color4B> cases[] = {
        {1, {0, 0, 0, 255}},       {2, {222, 0, 0, 255}},       {3, {0, 150, 0, 255}},
        {4, {50, 120, 255, 255}},  {5, {200, 180, 0, 255}},     {9, {150, 150, 150, 255}},
        {0, {255, 255, 255, 255}}, {-1, {255, 255, 255, 255}},  {7, {255, 255, 255, 255}},
        {-100, {255, 255, 255, 255}},
    };
    for (const auto& [value, colour] : cases) {
        EXPECT_EQ(PuzzlePreviewNode::getColorByPenColor(static_cast<kDrawToolType>(value)), colour) << value;
    }
    // A cell starts at index * (side + 1) + 1 on both axes: 3 * 5 + 1 = 16 and 2 * 5 + 1 = 11. Row
    // 2 is above row 0 in these coordinates; the frame's mirror turns the order round.
    EXPECT_EQ(PuzzlePreviewNode::getPointPosition(engine::Vec2(3, 2), 4.0f), engine::Vec2(16, 11));
}

// Each colour in the solution brings one dot however often it occurs, in ascending order: "1414"
// gives point1 and point4.
TEST_F(PuzzlePreviewNodeTest, ColourDotsFormACentredRowAboveThePicture) {
    struct Case {
        const char* solution;  // one row, the colours it uses
        std::vector<const char*> dots;
        // Offset of the first dot in steps, -(n - 1) / 2 for n dots, which puts the middle of the
        // row at 0.
        float firstK;
    };
    const Case cases[] = {
        {"0110", {"point1.png"}, 0.0f},  // blank cells bring no dot
        {"123", {"point1.png", "point2.png", "point3.png"}, -1.0f},
        {"0259", {"point2.png", "point5.png", "point9.png"}, -1.0f},
        {"1414", {"point1.png", "point4.png"}, -0.5f},
    };
    int idx = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solution);
        const std::string solution = c.solution;
        ModelLevel* level = makeLevel(static_cast<int>(solution.size()), 1, solution, idx++);
        PuzzlePreviewNode* preview = makePreview(level, 4.0f, false);
        const auto dots = spritesNamed(preview, "point");
        ASSERT_EQ(dots.size(), c.dots.size());
        float k = c.firstK;
        for (size_t i = 0; i < dots.size(); ++i) {
            EXPECT_EQ(dots[i]->getImageName(), c.dots[i]);
            EXPECT_FLOAT_EQ(dots[i]->getScale(), 0.33f);
            const float step = dots[i]->getContentSize().width * 1.25f * 0.33f;
            // floor moves fractions to the left on both sides of the centre. An image 64 wide
            // gives a step of 26.4, so two dots land at floor(-13.2) = -14 and floor(13.2) = 13.
            EXPECT_FLOAT_EQ(dots[i]->getPositionX(), std::floor(step * k));
            EXPECT_FLOAT_EQ(dots[i]->getPositionY(), Dim::F(73));
            k += 1.0f;
        }
    }
}

TEST_F(PuzzlePreviewNodeTest, ListItemShowsSizeAndSolvedBadge) {
    ModelLevel* level = makeLevel(15, 10, std::string(150, '1'));
    PuzzlePreviewNode* unsolved = makePreview(level, 4.0f, false);
    engine::Label* label = sizeLabelOf(unsolved);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "15x10");
    EXPECT_EQ(label->getFontFile(), "fonts/Arial.ttf");
    EXPECT_FLOAT_EQ(label->getFontSize(), Dim::FS(16));
    EXPECT_EQ(label->getTextColor(), engine::Color4B(128, 128, 128, 255));
    EXPECT_EQ(label->getDimensions(), engine::Size::zero());
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(label->getLocalZOrder(), 100);
    EXPECT_EQ(label->getPosition(), Dim::P(0, -73));
    EXPECT_TRUE(spritesNamed(unsolved, "badge-complete.png").empty());

    // The solution is 1 in all 150 cells, so painting every cell with 1 completes the level. The
    // badge is then looked for in a newly drawn preview.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 15; ++x) level->setUserPenColorByPoint(engine::Vec2(x, y), 1);
    }
    ASSERT_TRUE(level->isGameComplete());
    PuzzlePreviewNode* solved = makePreview(level, 4.0f, false);
    const auto badges = spritesNamed(solved, "badge-complete.png");
    ASSERT_EQ(badges.size(), 1u);
    EXPECT_EQ(badges.front()->getPosition(), Dim::P(60, 40));
    EXPECT_FLOAT_EQ(badges.front()->getScale(), 0.33f);
    EXPECT_EQ(badges.front()->getLocalZOrder(), 10);

    // The complete scene's picture is bare, solved or not.
    PuzzlePreviewNode* bare = makePreview(level, 4.0f, true);
    EXPECT_EQ(sizeLabelOf(bare), nullptr);
    EXPECT_TRUE(spritesNamed(bare, "point").empty());
    EXPECT_TRUE(spritesNamed(bare, "badge-complete.png").empty());
    EXPECT_EQ(bare->getChildrenCount(), 1u);  // the frame alone
}

// A null level must leave the node without children and without a cells layer. On that same
// preview, drawPuzzlePreview then reports false even when it is handed a 2 x 1 level.
TEST_F(PuzzlePreviewNodeTest, NoPuzzleDrawsNothing) {
    PuzzlePreviewNode* preview = makePreview(nullptr, 4.0f, false);
    EXPECT_EQ(preview->getChildrenCount(), 0u);
    EXPECT_EQ(preview->getCellsLayer(), nullptr);
    EXPECT_FALSE(preview->drawPuzzlePreview(makeLevel(2, 1, "11"), 4.0f,
                                            PuzzlePreviewNode::kPuzzlePreviewModeEtalon));
}

}  // namespace
