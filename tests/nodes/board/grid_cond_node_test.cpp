/*
 * Checks the node that draws one clue as a coloured background with a number on top.
 * initStateAtPoint stores the colour and count and builds the two pictures, while enable and
 * disable switch a flag and the pictures' opacity. The tests cover redrawing, values that draw
 * nothing, and disabling both before and after the pictures exist.
 */
#include "nodes/grid_cond_node.h"

#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"

namespace {

class GridCondNodeTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        cond = GridCondNode::create();
        ASSERT_NE(cond, nullptr);
        stage()->addChild(cond);
    }

    GridCondNode* cond = nullptr;
};

// A new node has its flag and default values but no pictures; those come with initStateAtPoint.
TEST_F(GridCondNodeTest, StartsEnabledWithoutAClue) {
    EXPECT_TRUE(cond->getIsEnabled());
    EXPECT_EQ(cond->getColour(), kDrawToolEraser);
    EXPECT_EQ(cond->getCount(), 0);
    EXPECT_EQ(cond->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(cond->getScaleY(), -1.0f);
}

TEST_F(GridCondNodeTest, DrawsTheBackgroundThenTheDigitCentred) {
    struct Case {
        int colour;
        int count;
        const char* back;
        const char* digit;
    };
    const Case cases[] = {
        {1, 1, "condback1.png", "condvalues/condvalue-1.png"},
        {3, 12, "condback3.png", "condvalues/condvalue-12.png"},
        {9, 40, "condback9.png", "condvalues/condvalue-40.png"},
    };
    // The same node is drawn for each case, so pictures left over from the previous one would push
    // the child count above two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digit);
        cond->initStateAtPoint({0, 0}, static_cast<kDrawToolType>(c.colour), c.count);
        EXPECT_EQ(cond->getColour(), c.colour);
        EXPECT_EQ(cond->getCount(), c.count);
        // Drawing again replaces, it never stacks.
        ASSERT_EQ(cond->getChildrenCount(), 2u);
        // The background must come first among the children, or it would cover the number.
        EXPECT_EQ(cond->getChildren()[0], cond->getBackImage());
        EXPECT_EQ(cond->getChildren()[1], cond->getValueImage());
        EXPECT_EQ(imageOf(cond->getBackImage()), c.back);
        EXPECT_EQ(imageOf(cond->getValueImage()), c.digit);
        EXPECT_EQ(cond->getBackImage()->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(cond->getValueImage()->getPosition(), engine::Vec2(0, 0));
    }
}

TEST_F(GridCondNodeTest, NegativeColourOrCountIsStoredButNotDrawn) {
    // Either value below zero is enough to suppress both pictures, so a background never appears
    // without its number.
    const std::pair<int, int> cases[] = {{-1, 3}, {2, -1}, {-1, -1}};
    for (const auto& [colour, count] : cases) {
        cond->initStateAtPoint({0, 0}, static_cast<kDrawToolType>(colour), count);
        EXPECT_EQ(cond->getColour(), colour);
        EXPECT_EQ(cond->getCount(), count);
        EXPECT_EQ(cond->getChildrenCount(), 0u);
        EXPECT_EQ(cond->getBackImage(), nullptr);
        EXPECT_EQ(cond->getValueImage(), nullptr);
    }
}

TEST_F(GridCondNodeTest, DisablingDimsBackgroundAndDigitApart) {
    cond->initStateAtPoint({0, 0}, kDrawToolColor2, 7);
    cond->disable();
    EXPECT_FALSE(cond->getIsEnabled());
    // The number fades further than its background, 48 against 64, so the two opacities are
    // checked separately.
    EXPECT_EQ(cond->getBackImage()->getOpacity(), 64);
    EXPECT_EQ(cond->getValueImage()->getOpacity(), 48);

    cond->enable();
    EXPECT_TRUE(cond->getIsEnabled());
    EXPECT_EQ(cond->getBackImage()->getOpacity(), 255);
    EXPECT_EQ(cond->getValueImage()->getOpacity(), 255);

    // A clue crossed out before it is drawn comes up dimmed.
    GridCondNode* early = GridCondNode::create();
    stage()->addChild(early);
    // There is no picture to dim yet, so only the flag can carry the disabled state over to the
    // drawing that follows.
    early->disable();
    early->initStateAtPoint({0, 0}, kDrawToolColor1, 3);
    EXPECT_EQ(early->getBackImage()->getOpacity(), 64);
    EXPECT_EQ(early->getValueImage()->getOpacity(), 48);
}

}  // namespace
