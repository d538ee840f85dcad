// What the player sees of their progress on the selector's cards: the
// colours of a known progress file, each in its cell, row 0 at the top.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/dim.h"
#include "engine/render/image.h"
#include "engine/render/sdl_frame_target.h"
#include "models/model_level.h"
#include "nodes/puzzle_preview_node.h"
#include "nodes/selector_game_item_puzzle.h"
#include "scenes/game_selector_scene.h"
#include "tests/scenes/catalogue/catalogue_fixture.h"
#include "tests/support/render_fixture.h"

namespace {

// Adds an offscreen frame to the catalogue fixture, so that tests can compare real pixels. The
// target is attached to the director just for the drawing, and the pixels are kept in an image
// that is read afterwards.
class SelectorThumbnailRenderTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        target = engine::SdlFrameTarget::createHeadless(960, 640);
        ASSERT_TRUE(target);
    }
    void TearDown() override {
        // The director must let go of the target before it is destroyed. drawFrame normally
        // detaches it, but a failed draw leaves that method early with the target still attached.
        director()->setFrameTarget(nullptr);
        target.reset();
        CatalogueFixture::TearDown();
    }

    // Run this before at(), which reads the stored image and draws nothing itself. A scene changed
    // later needs another call.
    void drawFrame() {
        director()->setFrameTarget(target.get());
        ASSERT_TRUE(director()->drawScene());
        director()->setFrameTarget(nullptr);
        frame = target->readPixels();
    }
    engine::Color4B at(const engine::Vec2& world) const {
        // World y grows upwards and image rows grow downwards, so the row is flipped: y 0.5 reads
        // row 639 and y 639.5 reads row 0. The 640 must match the height of the target.
        return frame.pixelAt(static_cast<int>(std::floor(world.x)), 640 - 1 - static_cast<int>(std::floor(world.y)));
    }

    std::unique_ptr<engine::SdlFrameTarget> target;
    engine::Image frame;
};

TEST_F(SelectorThumbnailRenderTest, TheCardShowsTheSavedProgressTheRightWayUp) {
    // 4 x 3; the player painted the four corners in four colours, marked one
    // cell blank and left the rest undecided.
    const std::string path = storeList(kGameSelectorTypePuzzles, 0);
    auto item = std::make_shared<ModelGameSelectorItem>();
    item->setIdx(4242);
    item->setBuild(1);
    item->setWidth(4);
    item->setHeight(3);
    // The solution differs from the painted progress on purpose of the check: cell (3, 0) is 0
    // here but painted 3 below, and (0, 2) is 0 here but painted 4. A card drawn from the solution
    // would fail.
    item->setSequence("234000000059");
    {
        auto cfg = std::make_shared<ModelGameSelectorCfg>();
        cfg->setType(kGameSelectorTypePuzzles);
        // The path is the key under which the scene opened below finds this list.
        PuzzleCacheManager::manager()->setData(path, cfg, {item});
    }
    {
        ModelLevel level;
        ASSERT_TRUE(level.initWithGameSelectorItem(item));
        // Points are column and row with row 0 at the top. Four different colours in the corners
        // reveal a picture flipped in either direction, which equal corners would hide.
        level.setUserPenColorByPoint(engine::Vec2(0, 0), 2);
        level.setUserPenColorByPoint(engine::Vec2(3, 0), 3);
        level.setUserPenColorByPoint(engine::Vec2(0, 2), 4);
        level.setUserPenColorByPoint(engine::Vec2(3, 2), 9);
        level.setUserPenColorByPoint(engine::Vec2(1, 1), 0);
        // The progress has to be saved before the selector opens, since the card shows what was
        // stored and this level object ends with its block.
        ASSERT_TRUE(level.saveUserData());
    }
    SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeRoot, path, 0);
    advanceFrames(1);
    ASSERT_NE(running<GameSelectorScene>(), nullptr);
    auto* preview = dynamic_cast<PuzzlePreviewNode*>(findByTag(SelectorGameItemPuzzle::kThumbnailTag));
    ASSERT_NE(preview, nullptr);

    // c = 4, lines of 1, padding 2: a grid of 21 x 16 in a frame of 25 x 20,
    // centred on the node's origin by truncated halves.
    const float c = 4, p = 2, fw = 25, fh = 20;
    EXPECT_EQ(preview->getContentSize(), engine::Size(fw, fh));
    // Halves of 25 and 20 are truncated to 12 and 10, so the frame starts at (-12, -10).
    const float left = -std::trunc(fw / 2), bottom = -std::trunc(fh / 2);
    // Centre of a cell in the node's own (unmirrored) coordinates, counted
    // from the top as the player reads the grid.
    const auto cell = [&](int column, int row) {
        // The steps are padding, one line, whole cells with their lines, then half a cell. Cell
        // (0, 0) gives x = -12 + 2 + 1 + 2 = -7 and y = -10 + 20 - 2 - 1 - 2 = 5; cell (3, 2)
        // gives (8, -5).
        return preview->convertToWorldSpace(engine::Vec2(left + p + 1 + column * (c + 1) + c / 2,
                                                         bottom + fh - p - 1 - row * (c + 1) - c / 2));
    };
    drawFrame();

    using test_support::colorNear;
    EXPECT_TRUE(colorNear(at(cell(0, 0)), engine::Color4B(222, 0, 0, 255), 8));
    EXPECT_TRUE(colorNear(at(cell(3, 0)), engine::Color4B(0, 150, 0, 255), 8));
    EXPECT_TRUE(colorNear(at(cell(0, 2)), engine::Color4B(50, 120, 255, 255), 8));
    EXPECT_TRUE(colorNear(at(cell(3, 2)), engine::Color4B(150, 150, 150, 255), 8));
    const engine::Color4B grid(222, 222, 222, 255), frameGrey(198, 198, 198, 255);
    EXPECT_TRUE(colorNear(at(cell(1, 1)), grid, 8)) << "a blank mark is no paint";
    EXPECT_TRUE(colorNear(at(cell(2, 1)), grid, 8)) << "undecided";
    // The frame's grey just outside the grid's top-left corner.
    EXPECT_TRUE(colorNear(at(preview->convertToWorldSpace(engine::Vec2(left + 1, bottom + fh - 1))), frameGrey, 8));
}

TEST_F(SelectorThumbnailRenderTest, APictureTooBigForCellsOfOneIsDrawnSmallerToFitItsCard) {
    struct Case {
        int width, height;
        bool scaled;
    };
    // With cells of 1, a side of n takes 2n + 1 + 4. That is 133 for 64, which still fits
    // unscaled, and 165 for 80, which has to shrink. The 99 x 2 case shows that one long side is
    // enough.
    const Case cases[] = {{45, 45, false}, {64, 10, false}, {80, 80, true}, {99, 2, true}, {99, 99, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto item = std::make_shared<ModelGameSelectorItem>();
        item->setIdx(4300 + c.width);
        item->setBuild(1);
        item->setWidth(c.width);
        item->setHeight(c.height);
        // The sequence needs one character for each cell, so its length follows the case's size.
        item->setSequence(std::string(static_cast<size_t>(c.width * c.height), '1'));
        SelectorGameItemPuzzle* card = SelectorGameItemPuzzle::create(item, nullptr);
        ASSERT_NE(card, nullptr);
        engine::Node* preview = card->getNormalImage()->getChildByTag(SelectorGameItemPuzzle::kThumbnailTag);
        ASSERT_NE(preview, nullptr);
        const engine::Size size = preview->getContentSize();
        // The content size is unscaled, so the longer side is multiplied by the scale before it is
        // held against the limit; 0.01 allows for float rounding.
        EXPECT_LE(std::max(size.width, size.height) * preview->getScale(),
                  Dim::F(SelectorGameItemPuzzle::kThumbnailLargestSide) + 0.01f);
        EXPECT_EQ(preview->getScale() < 1.0f, c.scaled);
    }
}

}  // namespace

namespace {

// The longer side decides, whichever it is. At 26 cells of 4 the sum is 26 x 5 + 1 + 4 = 135, too
// much, so 3 is taken with 109. At 45 even cells of 2 come to 140, which leaves 1 with 95.
TEST(SelectorThumbnailSize, BigPuzzlesTakeSmallerCellsToStayBetweenDotsAndLabel) {
    struct Case {
        int width, height;
        float cell;
    };
    // 25 x 25 with cells of 4: 5 x 25 + 1 + 4 = 130, the largest that fits.
    const Case cases[] = {{5, 5, 4}, {10, 10, 4}, {25, 25, 4}, {26, 10, 3}, {10, 30, 3}, {30, 30, 3}, {45, 45, 1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SelectorGameItemPuzzle::thumbnailCellSize(c.width, c.height), c.cell)
            << c.width << "x" << c.height;
    }
}

}  // namespace
