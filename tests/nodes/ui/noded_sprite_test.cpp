/*
 * Checks a picture button by sending touches to a scene where a second listening node lies beneath
 * it. Each touch either stays with the button, which calls clickCallback when the release is
 * inside too, or falls through and raises beneathTouches, so the two counters together show who
 * took it. The remaining tests cover the swap between normal and highlighted picture, the opacity
 * passed on to both, and what happens when the callback removes the button or changes the scene.
 */
#include "nodes/noded_sprite.h"

#include <gtest/gtest.h>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "helpers/stage_ext.h"
#include "tests/support/ui_fixture.h"

namespace {

// The button is added after the node beneath, so it comes first when touches are handed out by
// scene order. Both counters start at 0 in every test, as each test gets its own fixture object.
class NodedSpriteTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Something beneath the button that records the touches reaching it.
        beneath = engine::Node::create();
        scene->addChild(beneath);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Has no bounds or visibility check, so it counts whatever the button lets through. It
        // counts at the press; the release plays no part.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++beneathTouches;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);

        button = NodedSprite::create("ico-star.png", true);
        ASSERT_NE(button, nullptr);
        button->setPosition(400, 300);
        button->clickCallback = [this] { ++clicks; };
        scene->addChild(button);
    }

    // The button's anchor is (0, 0), so (400, 300) is its lower left corner and half the size must
    // be added to reach the centre.
    engine::Vec2 inside() const { return engine::Vec2(400, 300) + engine::Vec2(size().width / 2, size().height / 2); }
    // Five units beyond the right edge, worked out from the picture's size so that it stays
    // outside if the picture changes.
    engine::Vec2 outside() const { return engine::Vec2(400 + size().width + 5, 300); }
    engine::Size size() const { return button->getContentSize(); }

    engine::Node* beneath = nullptr;
    NodedSprite* button = nullptr;
    int beneathTouches = 0;
    int clicks = 0;
};

TEST_F(NodedSpriteTest, IsAsLargeAsItsPictureWithThePicturesCentred) {
    engine::Sprite* normal = button->getSprite();
    ASSERT_NE(normal, nullptr);
    EXPECT_GT(size().width, 1);
    EXPECT_EQ(size(), normal->getContentSize());
    EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(normal->getPosition(), engine::Vec2(size().width / 2, size().height / 2));
    EXPECT_EQ(button->getHighlightedSprite(), nullptr);
    EXPECT_FALSE(logged("FILE NOT FOUND"));
}

// The press decides who owns the touch and the release decides whether it is a click. A press
// inside that ends outside therefore gives 0 and 0: the button took it but did not click. A press
// outside belongs to the node beneath even if it ends on the button.
TEST_F(NodedSpriteTest, TouchRules) {
    const struct {
        const char* name;
        bool visible;
        bool parentVisible;
        uint8_t opacity;
        bool startInside;
        bool endInside;
        int clicks;
        int beneath;
    } cases[] = {
        {"tap", true, true, 255, true, true, 1, 0},
        {"ends outside", true, true, 255, true, false, 0, 0},
        {"starts outside", true, true, 255, false, true, 0, 1},
        {"invisible", false, true, 255, true, true, 0, 1},
        {"in a hidden panel", true, false, 255, true, true, 0, 1},
        {"transparent", true, true, 0, true, true, 0, 1},
        {"faint still counts", true, true, 1, true, true, 1, 0},
    };
    for (const auto& c : cases) {
        // Counters, visibility and opacity are all set again here, so no case depends on the one
        // before it.
        clicks = beneathTouches = 0;
        button->setVisible(c.visible);
        // This hides the node beneath as well, but its listener does not look at visibility and
        // still counts the touch.
        scene->setVisible(c.parentVisible);
        button->setOpacity(c.opacity);
        press(c.startInside ? inside() : outside());
        release(c.endInside ? inside() : outside());
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(beneathTouches, c.beneath) << c.name;
    }
}

// Created without touch, the sprite registers no listener and the tap falls through. A touchable
// button without a callback is different: it still swallows the tap, so the count stays at the 1
// left by the first tap.
TEST_F(NodedSpriteTest, WithoutTouchOrCallbackNothingHappens) {
    NodedSprite* still = NodedSprite::create("ico-star.png", false);
    still->setPosition(0, 0);
    scene->addChild(still);
    EXPECT_TRUE(director()->getEventDispatcher()->listenersForTarget(still).empty());
    tap(engine::Vec2(still->getContentSize().width / 2, still->getContentSize().height / 2));
    EXPECT_EQ(beneathTouches, 1);

    button->clickCallback = nullptr;
    tap(inside());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(beneathTouches, 1) << "the button still takes the touch";
}

// The button is removed while its own callback is running. The weak reference does not keep it
// alive, and the check waits one frame because the button need only be gone by then, not before
// the callback returns.
TEST_F(NodedSpriteTest, ACallbackMayRemoveTheButton) {
    button->clickCallback = [this] {
        ++clicks;
        button->removeFromParent();
    };
    engine::WeakRef<NodedSprite> weak(button);
    tap(inside());
    EXPECT_EQ(clicks, 1);
    advanceFrames(1);
    EXPECT_TRUE(weak.expired());
}

// Two taps arrive with no frame advanced between them by the test. The first one pushes a new
// scene, and the second must not push another.
TEST_F(NodedSpriteTest, AScreenOnItsWayOutTakesNoSecondTap) {
    button->clickCallback = [this] {
        ++clicks;
        director()->pushScene(engine::Scene::create());
    };
    tap(inside());
    tap(inside());
    EXPECT_EQ(clicks, 1);
}

TEST_F(NodedSpriteTest, HighlightSwapsThePictures) {
    engine::Sprite* normal = StageExt::createSpriteSafely("ico-star.png", false);
    engine::Sprite* lit = StageExt::createSpriteSafely("point-star.png", false);
    NodedSprite* node = NodedSprite::create(normal, lit, false);
    ASSERT_NE(node, nullptr);
    // The node takes its size from the normal picture, and the lit one shares its position, so the
    // swap does not move the picture.
    EXPECT_EQ(node->getContentSize(), normal->getContentSize());
    EXPECT_EQ(lit->getPosition(), normal->getPosition());

    // The steps form one sequence, since a toggle starts from the state the previous step left.
    // Setting true twice stays true, and the toggle after it gives false.
    const struct {
        void (*change)(NodedSprite*);
        bool state;
    } steps[] = {
        {[](NodedSprite* n) { n->setVisualHighlightState(false); }, false},
        {[](NodedSprite* n) { n->toggleVisualHighlightState(); }, true},
        {[](NodedSprite* n) { n->setVisualHighlightState(true); }, true},
        {[](NodedSprite* n) { n->toggleVisualHighlightState(); }, false},
        {[](NodedSprite* n) { n->setVisualHighlightState(true); }, true},
    };
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(lit->isVisible());
    for (const auto& step : steps) {
        step.change(node);
        EXPECT_EQ(node->isVisualHighlighted(), step.state);
        EXPECT_EQ(normal->isVisible(), !step.state);
        EXPECT_EQ(lit->isVisible(), step.state);
    }

    // The last step left the normal picture hidden, yet it must take the new opacity too, or it
    // would come back at the old one.
    node->setOpacity(90);
    EXPECT_EQ(node->getOpacity(), 90);
    EXPECT_EQ(normal->getOpacity(), 90);
    EXPECT_EQ(lit->getOpacity(), 90);
}

// There is nothing to show in its place, so the normal picture stays visible while the state
// changes.
TEST_F(NodedSpriteTest, HighlightWithoutASecondPictureOnlyFlipsTheState) {
    button->toggleVisualHighlightState();
    EXPECT_TRUE(button->isVisualHighlighted());
    EXPECT_TRUE(button->getSprite()->isVisible());
}

TEST_F(NodedSpriteTest, NoPictureNoNode) {
    EXPECT_EQ(NodedSprite::create(nullptr, nullptr, true), nullptr);
}

}  // namespace
