// Zoom and move of the board, the drift after a move, and the chess and
// marks grids.

#include "engine/input/event_dispatcher.h"
#include "engine/nodes/sprite.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// 20 x 10 whose rows read "1 1 1 1 1": a board of 25 x 11 cells, 1000 x 440.
std::string wideBoard() {
    std::string cells;
    // Five separate cells in a row need five clue columns, and each filled column is one run of
    // ten needing one clue row. That gives 20 + 5 by 10 + 1 cells of 40 units.
    for (int row = 0; row < 10; ++row) cells += "10101010100000000000";
    return cells;
}

// 12 x 7, rows "1 1 1 1 1 1", columns "1 1 1 1".
std::string chessBoard() {
    std::string cells;
    // Odd rows are shifted by one cell. Even columns then hold four runs and odd ones three, so
    // the longest clues, six across and four down, set the margins used by the chess test.
    for (int row = 0; row < 7; ++row) cells += row % 2 == 0 ? "101010101010" : "010101010101";
    return cells;
}

// The tests share two rules: updateGridScale() adds its argument and keeps the scale between
// getMinScale() and 1.33, and the board's position is held within a range that is zero at the
// fitted scale.
class ZoomAidsTest : public GameplayFixture {};

TEST_F(ZoomAidsTest, ThePositionMayMoveFurtherTheMoreTheBoardIsZoomed) {
    GameplayScene* screen = open(20, 10, wideBoard());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getBoardContainer()->getContentSize(), engine::Size(1000, 440));
    const float fitted = screen->getMinScale();
    EXPECT_NEAR(fitted, (760.0f - 8.0f) / 1000.0f, 1e-4f);

    struct Case {
        engine::Vec2 wanted;
        float scale;
        engine::Vec2 allowed;
    };
    // The expected limits grow with the zoom above the fitted scale: 1000 x 0.5 x 0.65 = 325
    // across and 440 x 0.5 x 0.65 = 143 down, and half of that at +0.25. They hold in both
    // directions, and a position inside them, such as (-100, 20), is returned as it is.
    const Case cases[] = {
        {{500, 0}, fitted, {0, 0}},
        {{500, -500}, fitted + 0.5f, {325, -143}},
        {{-100, 20}, fitted + 0.5f, {-100, 20}},
        {{-900, 900}, fitted + 0.25f, {-162.5f, 71.5f}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 got = screen->normalizeGridPositionInScale(c.wanted, c.scale);
        EXPECT_NEAR(got.x, c.allowed.x, 1e-3f);
        EXPECT_NEAR(got.y, c.allowed.y, 1e-3f);
    }

    // Zooming out pulls a moved board back with the shrinking range.
    ASSERT_TRUE(screen->updateGridScale(0.5f));
    // At +0.5 the limits are 325 and 143, so this position is taken unchanged.
    screen->updateGridPosition({300, 100});
    EXPECT_EQ(screen->getBoardContainer()->getPosition(), engine::Vec2(300, 100));
    ASSERT_TRUE(screen->updateGridScale(-0.25f));
    EXPECT_NEAR(screen->getBoardContainer()->getPositionX(), 162.5f, 1e-2f);
    EXPECT_NEAR(screen->getBoardContainer()->getPositionY(), 71.5f, 1e-2f);
    // The limits stop the scale and report that nothing changed.
    EXPECT_FALSE(screen->updateGridScale(0.0f));
    // The scale is cut to 1.33 but has still changed, so the answer is true; the next step finds
    // it at the limit and gets false.
    EXPECT_TRUE(screen->updateGridScale(5.0f));
    EXPECT_FLOAT_EQ(screen->getBoardContainer()->getScale(), 1.33f);
    EXPECT_FALSE(screen->updateGridScale(0.025f));
}

TEST_F(ZoomAidsTest, MovingInTheZoomGroupDriftsAfterwardsAndStaysPutAtTheFittedScale) {
    GameplayScene* screen = open(20, 10, wideBoard());
    ASSERT_NE(screen, nullptr);
    screen->clickOnToolsGroup(kToolsGroupZoomAndMove);
    // At the fitted scale there is no room to move, so the board stays put. The zoom group is
    // active, so the drag paints nothing either.
    drag(cellWorld(screen, 5, 5), cellWorld(screen, 9, 5), 4);
    EXPECT_EQ(screen->getBoardContainer()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(grid(screen), std::string(200, '?'));

    screen->updateGridScale(0.3f);
    press(engine::Vec2(400, 300));
    move(engine::Vec2(420, 310));
    move(engine::Vec2(450, 330));
    // Lifting at a new point does not move the board: it stays at 450 - 400 and 330 - 300 from the
    // start. The fling comes from the last move, 450 - 420 and 330 - 310.
    release(engine::Vec2(480, 350));
    // The root layer is not scaled at these metrics: screen and paper units agree.
    EXPECT_EQ(screen->getBoardContainer()->getPosition(), engine::Vec2(50, 30));
    EXPECT_EQ(screen->getFlingVelocity(), engine::Vec2(30, 20));
    advanceFrames(1);
    EXPECT_NEAR(screen->getFlingVelocity().x, 27.0f, 1e-3f);
    // The speed is reduced before it is applied: 50 + 27 = 77, not 80.
    EXPECT_NEAR(screen->getBoardContainer()->getPositionX(), 77.0f, 1e-3f);
    advance(2.0f);
    EXPECT_EQ(screen->getFlingVelocity(), engine::Vec2(0, 0));
}

TEST_F(ZoomAidsTest, AFlingSlowsByATenthEachFrameUntilBothPartsAreBelowOne) {
    GameplayScene* screen = open(20, 10, wideBoard());
    ASSERT_NE(screen, nullptr);
    // Gives the board room to travel; the sum would pass 1.33, so the scale stops there.
    screen->updateGridScale(0.6f);
    screen->setFlingVelocity({-30, -30});
    int frames = 0;
    float expected = -30.0f;
    // The frame limit ends the loop should the fling not come to rest.
    while (screen->getFlingVelocity() != engine::Vec2(0, 0) && frames < 100) {
        advanceFrames(1);
        ++frames;
        expected *= 0.9f;
        // Below 1 the speed is set to zero instead of following the curve, so the comparison stops
        // there.
        if (std::abs(expected) >= 1.0f) {
            EXPECT_NEAR(screen->getFlingVelocity().x, expected, 1e-3f);
        }
    }
    // 30 x 0.9^n first drops below 1 at n = 33.
    EXPECT_EQ(frames, 33);
}

TEST_F(ZoomAidsTest, HoldingTheZoomButtonsZoomsEachFrameUntilTheLimit) {
    GameplayScene* screen = open(20, 10, wideBoard());
    ASSERT_NE(screen, nullptr);
    screen->clickOnToolsGroup(kToolsGroupZoomAndMove);
    const auto centreOf = [&](const std::string& image) {
        const auto found = findAll([&](const engine::Node& node) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
            return sprite != nullptr && sprite->getImageName() == image;
        });
        EXPECT_EQ(found.size(), 1u) << image;
        const engine::Node* sprite = found.front();
        return sprite->convertToWorldSpace(engine::Vec2(sprite->getContentSize().width / 2,
                                                        sprite->getContentSize().height / 2));
    };
    const float fitted = screen->getMinScale();
    const engine::Vec2 zoomIn = centreOf("tools/tool-zoom-in.png");
    press(zoomIn);
    advanceFrames(4);
    EXPECT_NEAR(screen->getBoardContainer()->getScale(), fitted + 4 * 0.025f, 1e-4f);
    // Sliding off before lifting keeps it going until the limit.
    release(zoomIn + engine::Vec2(0, 400));
    // One second is 60 steps of 0.025, far more than the 20 needed to reach 1.33 from here. At the
    // limit the zoom speed is cleared without another touch.
    advance(1.0f);
    EXPECT_FLOAT_EQ(screen->getBoardContainer()->getScale(), 1.33f);
    EXPECT_EQ(screen->getZoomSpeed(), 0.0f);

    const engine::Vec2 zoomOut = centreOf("tools/tool-zoom-out.png");
    press(zoomOut);
    advanceFrames(2);
    release(zoomOut);
    // Lifting on the button stops the zoom, so these frames must add nothing to the two steps
    // taken while it was held.
    advanceFrames(3);
    EXPECT_NEAR(screen->getBoardContainer()->getScale(), 1.33f - 2 * 0.025f, 1e-4f);
    // A touch taken away (the app went to the background) leaves no zoom running.
    press(zoomOut);
    advanceFrames(1);
    director()->getEventDispatcher()->cancelAllTouches();
    EXPECT_EQ(screen->getZoomSpeed(), 0.0f);
    // Nothing on the board was painted by the held buttons.
    EXPECT_EQ(grid(screen), std::string(200, '?'));
}

TEST_F(ZoomAidsTest, ChessBlocksOfATwelveBySevenBoard) {
    GameplayScene* screen = open(12, 7, chessBoard());
    ASSERT_NE(screen, nullptr);
    const float s = screen->getCellSize();
    // The playing cells start after six clue columns and four clue rows.
    const float left = 6 * s;
    const float top = 4 * s;
    struct Block {
        float x, y, width, height;
        // Lets the whole list be compared at once, so the number and the order of the blocks are
        // checked too.
        bool operator==(const Block& o) const {
            return x == o.x && y == o.y && width == o.width && height == o.height;
        }
    };
    std::vector<Block> blocks;
    for (engine::Node* child : screen->getChessGrid()->getChildren()) {
        auto* layer = dynamic_cast<engine::LayerColor*>(child);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getColor4B(), engine::Color4B(212, 212, 212, 255));
        // Taking off the clue margin and dividing by the cell size turns layer units into cells.
        blocks.push_back({(layer->getPositionX() - left) / s, (layer->getPositionY() - top) / s,
                          layer->getContentSize().width / s, layer->getContentSize().height / s});
    }
    // Columns 5-9 of rows 0-4; columns 0-4 and 10-11 of rows 5-6.
    const std::vector<Block> expected = {{5, 0, 5, 5}, {0, 5, 5, 2}, {10, 5, 2, 2}};
    EXPECT_EQ(blocks, expected);
}

TEST_F(ZoomAidsTest, TheAidsFollowTheirOptionsAndTheButtonsFlipThem) {
    GameplayScene* screen = open(12, 7, chessBoard());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getChessGrid()->isVisible());
    EXPECT_FALSE(screen->getMarksGrid()->isVisible());
    screen->clickOnChessGrid();
    // The choice is kept in the shared options and not in the screen, which is how the next board
    // starts with both aids on.
    EXPECT_TRUE(OptionsManager::manager()->isChessGridEnabled());
    EXPECT_TRUE(screen->getChessGrid()->isVisible());
    screen->clickOnMarksGrid();
    EXPECT_TRUE(screen->getMarksGrid()->isVisible());
    EXPECT_EQ(playsOf("click-on-tool"), 2);

    // A new board starts with them, the tutorial never shows them.
    GameplayScene* next = open(12, 7, chessBoard());
    EXPECT_TRUE(next->getChessGrid()->isVisible());
    // Declared here so that it outlives the scene's creation and use below, since the scene is
    // given its address.
    ModelLevel wiki;
    wiki.initForWiki(3);
    engine::Scene* scene = GameplayScene::createScene(&wiki, true);
    ASSERT_NE(scene, nullptr);
    show(scene);
    auto* tutorial = dynamic_cast<GameplayScene*>(scene->getChildren().front());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->getChessGrid(), nullptr);
    EXPECT_FALSE(tutorial->getChessGrid()->isVisible());
    EXPECT_FALSE(tutorial->getMarksGrid()->isVisible());
    // Touches on the tutorial's board do nothing.
    const std::string before = grid(tutorial);
    tapCell(tutorial, 0, 0);
    EXPECT_EQ(grid(tutorial), before);
}

TEST_F(ZoomAidsTest, MarksNumberEveryFifthRowAndColumn) {
    GameplayScene* screen = open(12, 7, chessBoard());
    ASSERT_NE(screen, nullptr);
    const auto& marks = screen->getMarksGrid()->getChildren();
    // Rows 0 and 5 carry 12 column numbers each, columns 0, 5 and 10 carry 7 row numbers each.
    EXPECT_EQ(marks.size(), 2u * 12u + 3u * 7u);
    const float q = screen->getCellSize() / 4;
    // Cell (5, 0) lies in a marked row and a marked column, so it carries both numbers: column 6
    // and row 1, counted from one.
    const engine::Vec2 centre = screen->mapPoint_grip2layer({5, 0});
    int found = 0;
    for (engine::Node* node : marks) {
        auto* digit = dynamic_cast<engine::Sprite*>(node);
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->getOpacity(), 100);
        EXPECT_FLOAT_EQ(digit->getScaleX(), 0.5f);
        // The negative scale mirrors the digit vertically, to suit a board layer whose y grows
        // down the rows.
        EXPECT_FLOAT_EQ(digit->getScaleY(), -0.5f);
        if (digit->getPosition() == centre + engine::Vec2(q, -q)) {
            EXPECT_EQ(digit->getImageName(), "condvalues/condvalue-6.png");
            ++found;
        }
        if (digit->getPosition() == centre + engine::Vec2(-q, q)) {
            EXPECT_EQ(digit->getImageName(), "condvalues/condvalue-1.png");
            ++found;
        }
    }
    // Exactly one digit at each of the two offsets, so neither is missing nor drawn twice.
    EXPECT_EQ(found, 2);
}

}  // namespace
