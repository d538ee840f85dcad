/*
 * Sends simulated touches through the event dispatcher to menus in a running scene and checks
 * which callbacks run, which item is selected and what is drawn. The interaction tests build a
 * menu, add it to the scene and step one frame before the first touch. Callbacks count into local
 * variables of the test, so no touch may be sent once those are gone. The director, and with it
 * the dispatcher, is reset around each test.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/menu_item_toggle.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using test_support::colorNear;

class MenuTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The reset comes first because it would undo the size and the running scene set after it.
        director()->reset();
        director()->setVisibleSize(engine::Size(320, 240));
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override {
        director()->reset();
        RenderFixture::TearDown();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::EventDispatcher* events() { return director()->getEventDispatcher(); }

    // A 40 x 20 button of one colour, counting its activations.
    engine::MenuItemSprite* button(const Color4B& color, int* clicks, engine::Node* selected = nullptr) {
        // The item takes its 40 by 20 size from the layer given as its normal image. The callback
        // keeps the raw pointer, so the counter must outlive the item's last touch.
        return engine::MenuItemSprite::create(engine::LayerColor::create(color, 40, 20), selected, nullptr,
                                              [clicks](engine::MenuItem*) { ++*clicks; });
    }
    void tap(const Vec2& at) {
        // Both events use touch id 0 and the same point, with no frame between them, so two calls
        // in a row are two taps within one frame.
        events()->dispatchTouchBegan(0, at);
        events()->dispatchTouchEnded(0, at);
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(MenuTest, TapOnAnItemActivatesIt) {
    int left = 0, right = 0;
    engine::Menu* menu = engine::Menu::createWithArray(
        {button(Color4B(255, 0, 0, 255), &left), button(Color4B(0, 255, 0, 255), &right)});
    ASSERT_NE(menu, nullptr);
    // Two widths of 40 and a gap of 10 make 90, so the items run from -45 to -5 and from 5 to 45
    // around the menu's origin.
    menu->alignItemsHorizontallyWithPadding(10);
    menu->setPosition(160, 120);  // items centred here: (115..155) and (165..205) x (110..130)
    scene_->addChild(menu);
    director()->mainLoop(1.0f / 60);

    tap(Vec2(130, 120));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    tap(Vec2(185, 125));
    EXPECT_EQ(right, 1);
    tap(Vec2(160, 120));  // the gap
    tap(Vec2(130, 140));  // above
    // Neither the gap nor the space above an item may count as a hit, so the total stays at the
    // two earlier clicks.
    EXPECT_EQ(left + right, 2);

    // Drawn where they answer.
    drawRunningScene();
    EXPECT_PRED3(colorNear, worldPixelAt(130, 120), Color4B(255, 0, 0, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(180, 120), Color4B(0, 255, 0, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(160, 120), Color4B(0, 0, 0, 255), 0);
}

TEST_F(MenuTest, ASceneOnItsWayOutActsOnNoSecondTap) {
    // The first tap asks for another scene; a second one in the same frame
    // would act on the leaving scene again.
    int clicks = 0;
    engine::Scene* next = nullptr;
    // The callback runs while the touch is still being dispatched, and it asks for the scene
    // change from there.
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        engine::LayerColor::create(Color4B(255, 0, 0, 255), 40, 20), nullptr, nullptr, [&](engine::MenuItem*) {
            ++clicks;
            next = engine::Scene::create();
            director()->pushScene(next);
        });
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(160, 120);
    scene_->addChild(menu);
    director()->mainLoop(1.0f / 60);

    tap(Vec2(160, 120));
    tap(Vec2(160, 120));
    EXPECT_EQ(clicks, 1);
    // After this frame the pushed scene is running and the first one waits beneath it, hence a
    // stack depth of 2.
    director()->mainLoop(1.0f / 60);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);

    // Back on the first scene, the menu answers again.
    director()->popScene();
    director()->mainLoop(1.0f / 60);
    // The callback pushes a scene again here. No frame follows, so that request is still open when
    // TearDown resets the director.
    tap(Vec2(160, 120));
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuTest, LiftingOffTheItemCancelsAndMovingBackSelectsAgain) {
    int clicks = 0;
    engine::MenuItemSprite* item = button(Color4B(255, 0, 0, 255), &clicks);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(160, 120);
    scene_->addChild(menu);
    director()->mainLoop(1.0f / 60);

    // A touch that begins on the item selects it without activating it. The item covers 140..180
    // by 110..130, so (250, 200) is well off it and the selection is dropped; lifting there runs
    // no callback.
    events()->dispatchTouchBegan(0, Vec2(160, 120));
    EXPECT_TRUE(item->isSelected());
    events()->dispatchTouchMoved(0, Vec2(250, 200));
    EXPECT_FALSE(item->isSelected());
    events()->dispatchTouchEnded(0, Vec2(250, 200));
    EXPECT_EQ(clicks, 0);

    events()->dispatchTouchBegan(0, Vec2(160, 120));
    events()->dispatchTouchMoved(0, Vec2(250, 200));
    // The touch still belongs to the menu after leaving the item, so coming back to (165, 115),
    // inside the item, selects it again, and the lift then activates it.
    events()->dispatchTouchMoved(0, Vec2(165, 115));
    EXPECT_TRUE(item->isSelected());
    events()->dispatchTouchEnded(0, Vec2(165, 115));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, HiddenDisabledOrOffStageItemsLetTouchesThrough) {
    int clicks = 0, below = 0;
    // A listener under the menu counts the touches that reach it.
    engine::LayerColor* floor = engine::LayerColor::create(Color4B(0, 0, 0, 0));
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        // Returning false declines the touch, so the listener counts beginnings and takes nothing
        // away from others.
        return false;
    };
    events()->addEventListenerWithSceneGraphPriority(listener, floor);
    scene_->addChild(floor);
    engine::MenuItemSprite* item = button(Color4B(255, 0, 0, 255), &clicks);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(160, 120);
    // The menu is added after the floor, so it lies above it and gets the touch first.
    scene_->addChild(menu);
    director()->mainLoop(1.0f / 60);

    tap(Vec2(160, 120));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0) << "a claimed touch is swallowed";

    struct Case {
        const char* what;
        void (*apply)(engine::Menu*, engine::MenuItem*);
        void (*undo)(engine::Menu*, engine::MenuItem*);
    };
    // Lambdas without captures convert to plain function pointers, so the menu and the item are
    // passed in as arguments. Each row has one reason for ignoring a touch and the step that takes
    // it back.
    const Case cases[] = {
        {"item hidden", [](engine::Menu*, engine::MenuItem* i) { i->setVisible(false); },
         [](engine::Menu*, engine::MenuItem* i) { i->setVisible(true); }},
        {"item disabled", [](engine::Menu*, engine::MenuItem* i) { i->setEnabled(false); },
         [](engine::Menu*, engine::MenuItem* i) { i->setEnabled(true); }},
        {"menu hidden", [](engine::Menu* m, engine::MenuItem*) { m->setVisible(false); },
         [](engine::Menu* m, engine::MenuItem*) { m->setVisible(true); }},
        {"menu disabled", [](engine::Menu* m, engine::MenuItem*) { m->setEnabled(false); },
         [](engine::Menu* m, engine::MenuItem*) { m->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter keeps growing from case to case, 0 to 4 over the four rows, so it is
        // compared with its value just before the tap.
        const int before = below;
        c.apply(menu, item);
        tap(Vec2(160, 120));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(below, before + 1);
        // Without this, the next case would pass because of the state left by this one.
        c.undo(menu, item);
    }
    // A click here shows that the undo steps brought the item back into use.
    tap(Vec2(160, 120));
    EXPECT_EQ(clicks, 2);
}

TEST_F(MenuTest, ToggleStepsThroughItsSubItemsBeforeTheCallback) {
    int unused = 0;
    std::vector<unsigned> seen;
    // The callback's sender is the toggle itself, which makes the static_cast valid. It records
    // the index it sees at the time of the call, and that gives away the order of stepping and
    // calling.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        [&seen](engine::MenuItem* sender) { seen.push_back(static_cast<engine::MenuItemToggle*>(sender)->getSelectedIndex()); },
        {button(Color4B(255, 0, 0, 255), &unused), button(Color4B(0, 0, 255, 255), &unused)});
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getContentSize(), engine::Size(40, 20));
    engine::Menu* menu = engine::Menu::create(toggle);
    menu->setPosition(160, 120);
    scene_->addChild(menu);
    director()->mainLoop(1.0f / 60);

    drawRunningScene();
    EXPECT_PRED3(colorNear, worldPixelAt(160, 120), Color4B(255, 0, 0, 255), 0);
    tap(Vec2(160, 120));
    tap(Vec2(160, 120));
    tap(Vec2(160, 120));
    // The toggle starts at index 0, steps to 1 and wraps back to 0 after the last sub-item. Had
    // the callback run before the step, the list would be 0, 1, 0.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(unused, 0) << "sub-items' own callbacks do not run";
    drawRunningScene();
    // Three taps end on index 1, the blue sub-item, so the picture has followed the index.
    EXPECT_PRED3(colorNear, worldPixelAt(160, 120), Color4B(0, 0, 255, 255), 0);
}

TEST_F(MenuTest, SelectedImageShowsWhilePressedAndOpacityCascades) {
    int clicks = 0;
    engine::MenuItemSprite* item =
        button(Color4B(255, 0, 0, 255), &clicks, engine::LayerColor::create(Color4B(0, 255, 0, 255), 40, 20));
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(160, 120);
    scene_->addChild(menu);
    director()->mainLoop(1.0f / 60);

    // There is no lift before the first draw, so the item is caught while pressed and must show
    // its green image.
    events()->dispatchTouchBegan(0, Vec2(160, 120));
    drawRunningScene();
    EXPECT_PRED3(colorNear, worldPixelAt(160, 120), Color4B(0, 255, 0, 255), 0);
    events()->dispatchTouchEnded(0, Vec2(160, 120));
    // After the lift the red image is back. The opacity is set on the menu and not on the item,
    // and red at alpha 128 over black gives 128 if it is passed down.
    menu->setOpacity(128);
    drawRunningScene();
    EXPECT_PRED3(colorNear, worldPixelAt(160, 120), Color4B(128, 0, 0, 255), 2);
}

TEST_F(MenuTest, AlignsItemsInAColumnAroundTheOrigin) {
    int unused = 0;
    engine::MenuItemSprite* a = button(Color4B(), &unused);
    engine::MenuItemSprite* b = button(Color4B(), &unused);
    engine::MenuItemSprite* c = button(Color4B(), &unused);
    // Alignment has to use scaled sizes, so this item counts as 80 by 40.
    b->setScale(2);
    engine::Menu* menu = engine::Menu::createWithArray({a, b, c});
    menu->alignItemsVerticallyWithPadding(5);  // heights 20, 40, 20 and two gaps: 90
    // The column runs from 45 down to -45. The first item fills 45..25, which puts its centre at
    // 35; after a gap of 5 the second fills 20..-20, and the third is centred at -35.
    EXPECT_EQ(a->getPosition(), Vec2(0, 35));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(0, -35));
    menu->alignItemsHorizontally();  // widths 40, 80, 40
    // The widths add up to 160, and -60, 0 and 60 are the centres when the items touch, so the
    // default padding is 0. The y values from the column are set back to 0 as well.
    EXPECT_EQ(a->getPosition(), Vec2(-60, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(60, 0));
}

}  // namespace
