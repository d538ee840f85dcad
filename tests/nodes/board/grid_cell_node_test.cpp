/*
 * Checks a board cell that holds two separate things, the decided value and a preview of the
 * current tool, each with its own picture. The setters report whether anything changed, and the
 * tests follow that result together with the stored value, the picture's name and the number of
 * children. The last test steps through the spin played when a hint opens the cell.
 */
#include "nodes/grid_cell_node.h"

#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"

namespace {

class GridCellNodeTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        cell = GridCellNode::create();
        ASSERT_NE(cell, nullptr);
        // The cell goes onto the running scene so that the spin test can move its action forward
        // with the frames.
        stage()->addChild(cell);
    }

    std::string penImage() const { return imageOf(cell->getPenImage()); }
    std::string previewImage() const { return imageOf(cell->getPreviewImage()); }

    GridCellNode* cell = nullptr;
};

// The negative vertical scale turns the picture upright again on a board layer that is itself
// flipped.
TEST_F(GridCellNodeTest, StartsEmptyAndMirroredBackForTheBoard) {
    EXPECT_EQ(cell->getPenColor(), kDrawToolNone);
    EXPECT_EQ(cell->getPreviewPenColor(), kDrawToolNone);
    EXPECT_EQ(cell->getPenImage(), nullptr);
    EXPECT_EQ(cell->getPreviewImage(), nullptr);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(cell->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(cell->getScaleY(), -1.0f);
}

TEST_F(GridCellNodeTest, ShownValueFollowsTheRulesStepByStep) {
    struct Step {
        int value;
        bool changed;
        int shown;
        const char* image;  // "" for no picture
    };
    // One cell goes through the whole table, so the order of the rows matters: the refused values
    // after 1 must leave 1 showing, and the second -1 is refused only because the first has
    // already emptied the cell.
    const Step steps[] = {
        {1, true, 1, "point1.png"},
        {1, false, 1, "point1.png"},    // the value already shown
        {-100, false, 1, "point1.png"},  // tool-only values never reach a cell
        {-4, false, 1, "point1.png"},
        {-3, false, 1, "point1.png"},
        {-2, false, 1, "point1.png"},
        {0, true, 0, "point0.png"},  // the blank mark has a picture of its own
        {9, true, 9, "point9.png"},
        {-1, true, -1, ""},  // undecided: the cell is emptied
        {-1, false, -1, ""},
        {5, true, 5, "point5.png"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("value " + std::to_string(step.value));
        // The result is true only for a real change, so a refused value and a repeated one both
        // give false.
        EXPECT_EQ(cell->setPenColor(static_cast<kDrawToolType>(step.value)), step.changed);
        EXPECT_EQ(cell->getPenColor(), step.shown);
        EXPECT_EQ(penImage(), step.image);
        // Exactly one picture at most: the old one goes when the value changes.
        EXPECT_EQ(cell->getChildrenCount(), std::string(step.image).empty() ? 0u : 1u);
        if (cell->getPenImage()) {
            EXPECT_EQ(cell->getPenImage()->getPosition(), engine::Vec2(0, 0));
        }
    }
}

TEST_F(GridCellNodeTest, PreviewPicturesPerValue) {
    struct Case {
        int value;
        bool opaque;
        const char* image;  // "" for no picture
        float scale;
        int opacity;
    };
    // Cell values are drawn at 0.8 and stay at full opacity even when not opaque, as the row for 2
    // shows. The two star tools keep full size and drop to 128 when translucent. A value without a
    // picture, such as 7, is still accepted and stored.
    const Case cases[] = {
        {0, true, "point0.png", 0.8f, 255},      {1, true, "point1.png", 0.8f, 255},
        {2, false, "point2.png", 0.8f, 255},     {3, true, "point3.png", 0.8f, 255},
        {4, true, "point4.png", 0.8f, 255},      {5, true, "point5.png", 0.8f, 255},
        {9, true, "point9.png", 0.8f, 255},      {-4, true, "point-star-off.png", 1.0f, 255},
        {-4, false, "point-star-off.png", 1.0f, 128}, {-3, true, "point-star.png", 1.0f, 255},
        {-3, false, "point-star.png", 1.0f, 128}, {-2, true, "point-rule.png", 1.0f, 255},
        {-1, true, "point-erase.png", 1.0f, 255}, {7, true, "", 1.0f, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value) + (c.opaque ? " opaque" : " translucent"));
        // Without this the second of two neighbouring rows with the same value, such as the pair
        // for -4, would be ignored as a repeat and the call would return false.
        cell->unsetPreviewColor();
        EXPECT_TRUE(cell->setPreviewPenColor(static_cast<kDrawToolType>(c.value), c.opaque));
        EXPECT_EQ(cell->getPreviewPenColor(), c.value);
        EXPECT_EQ(previewImage(), c.image);
        // Skipped for the row without a picture, whose scale and opacity are mere placeholders.
        if (engine::Node* image = cell->getPreviewImage()) {
            EXPECT_FLOAT_EQ(image->getScaleX(), c.scale);
            EXPECT_FLOAT_EQ(image->getScaleY(), c.scale);
            EXPECT_EQ(image->getOpacity(), c.opacity);
            EXPECT_EQ(image->getPosition(), engine::Vec2(0, 0));
        }
        // The previewed value never touches the shown one.
        EXPECT_EQ(cell->getPenColor(), kDrawToolNone);
    }
}

TEST_F(GridCellNodeTest, SamePreviewAgainIsIgnoredEvenWithAnotherOpacity) {
    EXPECT_TRUE(cell->setPreviewPenColor(kDrawToolStar, false));
    engine::Node* star = cell->getPreviewImage();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getOpacity(), 128);

    // Only the value is compared, so asking for the same star at full opacity is refused, and the
    // old node stays at 128.
    EXPECT_FALSE(cell->setPreviewPenColor(kDrawToolStar, true));
    EXPECT_EQ(cell->getPreviewImage(), star);
    EXPECT_EQ(star->getOpacity(), 128);

    // Another value replaces the picture instead of adding one, hence the single child.
    EXPECT_TRUE(cell->setPreviewPenColor(kDrawToolStarOff, true));
    EXPECT_EQ(previewImage(), "point-star-off.png");
    EXPECT_EQ(cell->getChildrenCount(), 1u);

    EXPECT_TRUE(cell->unsetPreviewColor());
    EXPECT_EQ(cell->getPreviewImage(), nullptr);
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    // False when there is no preview left to remove.
    EXPECT_FALSE(cell->unsetPreviewColor());
}

TEST_F(GridCellNodeTest, PreviewLiesAboveTheShownValueWhicheverCameFirst) {
    // The preview is set first on purpose: plain insertion order would put it underneath the value
    // added afterwards.
    ASSERT_TRUE(cell->setPreviewPenColor(kDrawToolEraser, true));
    ASSERT_TRUE(cell->setPenColor(kDrawToolColor2));
    const auto& children = cell->getChildren();
    ASSERT_EQ(children.size(), 2u);
    // Children nearer the front of the list lie lower, so the preview has to be the last.
    EXPECT_EQ(children.front(), cell->getPenImage());
    EXPECT_EQ(children.back(), cell->getPreviewImage());

    // Removing the preview keeps the decided value.
    cell->unsetPreviewColor();
    EXPECT_EQ(penImage(), "point2.png");
    EXPECT_EQ(cell->getChildrenCount(), 1u);
}

TEST_F(GridCellNodeTest, OpenedByAHintSpinsBackToItsRestingPose) {
    cell->setPenColor(kDrawToolColor1);
    // The call puts the cell into its starting pose at once, twice the size and a quarter turn
    // away, before any frame has passed.
    cell->markAsShowedViaStar();
    EXPECT_FLOAT_EQ(cell->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(cell->getScaleY(), -2.0f);  // still mirrored
    EXPECT_FLOAT_EQ(cell->getRotation(), -90.0f);

    advanceFrames(22);  // a little under half-way
    // Bounds instead of exact numbers: the cell must be somewhere between the starting and the
    // resting pose, whatever the curve of the movement.
    EXPECT_GT(cell->getScaleX(), 1.0f);
    EXPECT_LT(cell->getScaleX(), 2.0f);
    EXPECT_LT(cell->getScaleY(), -1.0f);
    EXPECT_GT(cell->getRotation(), -90.0f);
    EXPECT_LT(cell->getRotation(), 0.0f);

    // A second hint on the same cell restarts the spin instead of mixing two.
    cell->markAsShowedViaStar();
    // Two spins running together would both write scale and rotation, so the first must be gone.
    EXPECT_EQ(cell->getNumberOfRunningActions(), 1u);
    // A little longer than the spin, so rounding of frame times cannot leave it just short of its
    // end.
    advance(GridCellNode::kShowedViaStarDuration + 0.05f);
    EXPECT_FLOAT_EQ(cell->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(cell->getScaleY(), -1.0f);
    EXPECT_FLOAT_EQ(cell->getRotation(), 0.0f);
    EXPECT_EQ(cell->getNumberOfRunningActions(), 0u);
    // The spin moves the cell and leaves its picture alone.
    EXPECT_EQ(penImage(), "point1.png");
}

}  // namespace
