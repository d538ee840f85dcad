/*
 * Checks a text that carries its own shadow: two labels under one node, equal in string, font and
 * alignment but different in colour, opacity and offset. Fading and fitting must treat the two as
 * a pair, with each keeping its own opacity and both sharing one font size. The node's size
 * follows the text label.
 */
#include "nodes/shadow_label.h"

#include <gtest/gtest.h>

#include "app/dim.h"
#include "engine/nodes/label.h"
#include "tests/support/ui_fixture.h"

namespace {

using ShadowLabelTest = UiFixture;

TEST_F(ShadowLabelTest, WhiteTextOverAFaintBlackCopy) {
    ShadowLabel* node = ShadowLabel::create("Level 7", "fonts/Arial Bold.ttf", 30, engine::Size::zero(),
                                            engine::TextHAlignment::Right, engine::TextVAlignment::Bottom);
    ASSERT_NE(node, nullptr);
    engine::Label* label = node->getLabel();
    engine::Label* shadow = node->getShadowLabel();
    ASSERT_TRUE(label && shadow);
    for (engine::Label* l : {label, shadow}) {
        EXPECT_EQ(l->getString(), "Level 7");
        EXPECT_EQ(l->getFontFile(), "fonts/Arial Bold.ttf");
        EXPECT_FLOAT_EQ(l->getFontSize(), 30);
        EXPECT_EQ(l->getHorizontalAlignment(), engine::TextHAlignment::Right);
        EXPECT_EQ(l->getVerticalAlignment(), engine::TextVAlignment::Bottom);
        EXPECT_EQ(l->getParent(), node);
    }
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(shadow->getTextColor().rgb(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(shadow->getOpacity(), 200);
    EXPECT_EQ(shadow->getPosition(), Dim::P(2, -2));
    // The line above ties the offset to the Dim scale and this one pins the result: 2 becomes 4
    // under this fixture.
    EXPECT_EQ(shadow->getPosition(), engine::Vec2(4, -4));
    // Without this, the size comparison below could pass with two empty sizes.
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_EQ(node->getContentSize(), label->getContentSize());
    // The shadow is drawn first, beneath the text.
    EXPECT_EQ(node->getChildren().front(), shadow);
}

// The opacity to return to is the one each label has when fadeIn is called, here 180 and 200, not
// a fixed 255.
TEST_F(ShadowLabelTest, FadeInReturnsEachLabelToItsOwnOpacity) {
    ShadowLabel* node = ShadowLabel::create("7", "fonts/Arial.ttf", 20);
    scene->addChild(node);
    node->getLabel()->setOpacity(180);
    node->fadeIn(0.5f);
    EXPECT_EQ(node->getLabel()->getOpacity(), 0);
    EXPECT_EQ(node->getShadowLabel()->getOpacity(), 0);
    advance(0.25f);
    // Half of the 0.5 seconds has passed, so the value should be near 90. The wide bounds leave
    // room for the size of a frame step.
    EXPECT_GT(node->getLabel()->getOpacity(), 60);
    EXPECT_LT(node->getLabel()->getOpacity(), 120);
    // 0.25 + 0.3 = 0.55 seconds, just past the end of the fade.
    advance(0.3f);
    EXPECT_EQ(node->getLabel()->getOpacity(), 180);
    EXPECT_EQ(node->getShadowLabel()->getOpacity(), 200);
}

TEST_F(ShadowLabelTest, ATextWiderThanItsRoomTakesASmallerFontShadowAndAll) {
    ShadowLabel* node = ShadowLabel::create("Flags of the World and Other Banners", "fonts/Arial.ttf", 22);
    ASSERT_NE(node, nullptr);
    // Measured before any fitting, so both limits refer to the width at size 22. If that is 400,
    // the first limit is 800 and changes nothing, while the second is 200 and forces a smaller
    // font.
    const float wide = node->getContentSize().width;
    node->fitToWidth(wide * 2);
    EXPECT_FLOAT_EQ(node->getLabel()->getFontSize(), 22) << "a text that fits keeps its size";

    node->fitToWidth(wide / 2);
    EXPECT_LE(node->getContentSize().width, wide / 2);
    EXPECT_LT(node->getLabel()->getFontSize(), 22);
    EXPECT_FLOAT_EQ(node->getShadowLabel()->getFontSize(), node->getLabel()->getFontSize());
    // The node's size must be refreshed after the font changes, or callers would lay out with the
    // old width.
    EXPECT_EQ(node->getContentSize(), node->getLabel()->getContentSize());
}

}  // namespace
