/*
 * Draws clipping nodes into an off-screen target and reads single pixels just inside and just
 * outside the expected edges. White sprites stretched from a one-pixel texture serve as both
 * stencils and content, so a white pixel means drawn and a black one means clipped or empty. The
 * fixture holds a reference to the texture and the root node for the length of a test.
 */
#include <gtest/gtest.h>

#include "engine/nodes/clipping_rectangle_node.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using test_support::colorNear;

const Color4B kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

class ClippingTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        const uint8_t white[4] = {255, 255, 255, 255};
        dot_ = engine::Texture::createWithPixels(1, 1, white);
        // This reference and the one on root_ are held across the test and given back in TearDown,
        // which must release them before the base fixture is torn down.
        dot_->retain();
        root_ = engine::Node::create();
        root_->retain();
    }
    void TearDown() override {
        root_->release();
        dot_->release();
        RenderFixture::TearDown();
    }
    // A one-pixel sprite stretched over (x, y, w, h) of its parent, the way
    // the game makes its stencils and lines.
    engine::Sprite* stretched(float x, float y, float w, float h) {
        engine::Sprite* s = engine::Sprite::createWithTexture(dot_);
        // With the anchor in the corner, the position is the bottom-left corner, and scaling a
        // one-pixel texture by (w, h) makes it w by h units. So stretched(10, 10, 30, 20) covers
        // 10..40 by 10..30.
        s->setAnchorPoint(engine::Vec2(0, 0));
        s->setPosition(x, y);
        s->setScale(w, h);
        return s;
    }

    engine::Texture* dot_ = nullptr;
    engine::Node* root_ = nullptr;
};

TEST_F(ClippingTest, StencilBoundingBoxClipsTheChildren) {
    // The clipping node sits at (100, 50), scaled by 2: its stencil covers
    // (10..40, 10..30) in its space, so (120..180, 70..110) on the screen.
    engine::ClippingNode* clip = engine::ClippingNode::create(stretched(10, 10, 30, 20));
    ASSERT_NE(clip, nullptr);
    clip->setPosition(100, 50);
    clip->setScale(2);
    clip->addChild(stretched(-100, -100, 500, 500));  // would cover the screen
    root_->addChild(clip);
    root_->addChild(stretched(0, 0, 10, 10));  // a sibling after it is not clipped
    drawNode(root_);
    // The probes lie one unit inside two opposite corners and two units outside the four sides.
    // The child would reach from -100 to 900 across, so black at 118 or 182 can come just from the
    // clip.
    EXPECT_PRED3(colorNear, worldPixelAt(121, 71), kWhite, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(179, 109), kWhite, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(118, 90), kBlack, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(182, 90), kBlack, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(150, 68), kBlack, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(150, 112), kBlack, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(5, 5), kWhite, 0);
    // The stencil itself is never drawn.
    clip->removeAllChildren();
    // The probed point was inside the clip and covered by the child before. Black now shows that
    // the child alone was drawn there, and that drawNode starts from a cleared target.
    drawNode(root_);
    EXPECT_PRED3(colorNear, worldPixelAt(150, 90), kBlack, 0);
}

TEST_F(ClippingTest, NestedClipsIntersectAndClippingCanBeOff) {
    engine::ClippingRectangleNode* outer = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 100, 100));
    engine::ClippingRectangleNode* inner = engine::ClippingRectangleNode::create(engine::Rect(50, 50, 100, 100));
    ASSERT_TRUE(outer && inner);
    inner->addChild(stretched(0, 0, 320, 240));
    outer->addChild(inner);
    root_->addChild(outer);
    // The outer clip is 0..100 and the inner one 50..150, so 50..100 is left. The point at 120 is
    // inside the inner clip alone and the one at 25 inside the outer alone; both must stay black.
    drawNode(root_);
    EXPECT_PRED3(colorNear, worldPixelAt(75, 75), kWhite, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(120, 75), kBlack, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(25, 75), kBlack, 0);
    // Switching off the outer clip frees 120, which the inner one allows, while 25 is still cut by
    // the inner clip.
    outer->setClippingEnabled(false);
    drawNode(root_);
    EXPECT_PRED3(colorNear, worldPixelAt(120, 75), kWhite, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(25, 75), kBlack, 0);
    // Without a stencil a clipping node clips nothing.
    engine::ClippingNode* open = engine::ClippingNode::create();
    root_->removeAllChildren();
    open->addChild(stretched(0, 0, 320, 240));
    root_->addChild(open);
    drawNode(root_);
    EXPECT_PRED3(colorNear, worldPixelAt(300, 200), kWhite, 0);
}

TEST_F(ClippingTest, InvisibleClippingNodeDrawsNothing) {
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 100, 100));
    clip->addChild(stretched(0, 0, 320, 240));
    clip->setVisible(false);
    root_->addChild(clip);
    drawNode(root_);
    // The point lies inside the clip and under the child, so hiding the node is the one thing that
    // can make it black.
    EXPECT_PRED3(colorNear, worldPixelAt(50, 50), kBlack, 0);
}

}  // namespace
