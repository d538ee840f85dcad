/*
 * Tests a modal dialog from its setters to its removal: it is configured first, then popup()
 * builds the veil, labels and buttons and adds the dialog to the running scene. Positions are
 * checked in world coordinates against the centre of a 1920 by 1280 screen, with the title a
 * quarter of the dialog's height above the middle and the buttons a quarter below. A
 * touch-counting node under the dialog shows whether the veil holds touches back. The dialog goes
 * away by dismiss() or by a click when a callback is set, and the removal frees it.
 */
#include "lib/popup_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "tests/support/ui_fixture.h"

namespace {

class PopupLayerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A control of the screen under the dialog.
        beneath = engine::Node::create();
        scene->addChild(beneath);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so the counter rises when nothing above has taken it
        // first.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++beneathTouches;
            return true;
        };
        // The listener's priority follows the drawing order, which lets the dialog above this node
        // receive touches before it.
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);
        popup = morvane::PopupLayer::create();
        ASSERT_NE(popup, nullptr);
        // A closed dialog is destroyed and the raw pointer dangles, so tests ask this weak
        // reference instead of the pointer.
        popupAlive = popup;
    }

    engine::Vec2 centre() const { return {960, 640}; }

    // Returns the labels in the order in which they are found in the tree. Tests index into the
    // result and so depend on the shadow coming before the title, and the title before the
    // message.
    std::vector<engine::Label*> labels() const {
        std::vector<engine::Label*> out;
        for (engine::Node* node : findAll([](const engine::Node& n) { return dynamic_cast<const engine::Label*>(&n); }))
            out.push_back(static_cast<engine::Label*>(node));
        return out;
    }

    // Measures from the node's corner, so the result is the visible middle whatever the anchor
    // point; convertToWorldSpaceAR, used for the labels, gives the position of the anchor.
    static engine::Vec2 worldCentre(const engine::Node* node) {
        return node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    morvane::PopupLayer* popup = nullptr;
    engine::WeakRef<morvane::PopupLayer> popupAlive;
    engine::Node* beneath = nullptr;
    int beneathTouches = 0;
};

TEST_F(PopupLayerTest, Defaults) {
    EXPECT_FALSE(popup->getOnClickCallback());
    EXPECT_EQ(popup->getDialogSize(), engine::Size(400, 300));
    EXPECT_EQ(popup->getDialogOffset(), engine::Vec2(0, 0));
    EXPECT_EQ(popup->getBackgroundFillColor(), engine::Color4B(0, 0, 0, 200));
    EXPECT_EQ(popup->getTitle(), "");
    EXPECT_EQ(popup->getMessage(), "");
    for (const std::string& font : {popup->getTitleFontName(), popup->getMessageFontName(), popup->getButtonsFontName()})
        EXPECT_EQ(font, "fonts/Arial.ttf");
    EXPECT_FLOAT_EQ(popup->getTitleFontSize(), 36);
    EXPECT_FLOAT_EQ(popup->getMessageFontSize(), 24);
    EXPECT_FLOAT_EQ(popup->getButtonsFontSize(), 24);
    for (const engine::Color3B& color : {popup->getTitleFontColor(), popup->getTitleShadowFontColor(),
                                         popup->getMessageFontColor(), popup->getButtonsFontColor()})
        EXPECT_EQ(color, engine::Color3B(0, 0, 0));
    EXPECT_TRUE(popup->getTitleShadowEnabled());
    EXPECT_EQ(popup->getTitleShadowOpacity(), 255);
    EXPECT_FLOAT_EQ(popup->getButtonsPadding(), 10);
    EXPECT_TRUE(popup->getButtons().empty());
}

// Values differ between the groups, so a setter that wrote into another group's field would show
// up.
TEST_F(PopupLayerTest, GroupedSettersSetEveryPart) {
    popup->setTitleParams("T", "fonts/Arial Bold.ttf", 40, {1, 2, 3}, {4, 5});
    popup->setTitleShadow(false, {6, 7, 8}, 90, {1, -1});
    popup->setMessageParams("M", "fonts/Arial Bold.ttf", 20, {9, 9, 9}, {0, 7});
    popup->setButtonsStyle("fonts/Arial Bold.ttf", 18, {5, 5, 5}, {3, 3});
    EXPECT_EQ(popup->getTitle(), "T");
    EXPECT_EQ(popup->getTitleFontName(), "fonts/Arial Bold.ttf");
    EXPECT_FLOAT_EQ(popup->getTitleFontSize(), 40);
    EXPECT_EQ(popup->getTitleFontColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(popup->getTitleOffset(), engine::Vec2(4, 5));
    EXPECT_FALSE(popup->getTitleShadowEnabled());
    EXPECT_EQ(popup->getTitleShadowFontColor(), engine::Color3B(6, 7, 8));
    EXPECT_EQ(popup->getTitleShadowOpacity(), 90);
    EXPECT_EQ(popup->getTitleShadowOffset(), engine::Vec2(1, -1));
    EXPECT_EQ(popup->getMessage(), "M");
    EXPECT_FLOAT_EQ(popup->getMessageFontSize(), 20);
    EXPECT_EQ(popup->getMessageFontColor(), engine::Color3B(9, 9, 9));
    EXPECT_EQ(popup->getMessageOffset(), engine::Vec2(0, 7));
    EXPECT_EQ(popup->getButtonsFontName(), "fonts/Arial Bold.ttf");
    EXPECT_FLOAT_EQ(popup->getButtonsFontSize(), 18);
    EXPECT_EQ(popup->getButtonsFontColor(), engine::Color3B(5, 5, 5));
    EXPECT_EQ(popup->getButtonsOffset(), engine::Vec2(3, 3));
}

TEST_F(PopupLayerTest, WithoutARunningSceneNothingIsShown) {
    // The popup has no parent to own it, so this reference keeps it readable after the director's
    // reset.
    engine::RefPtr<morvane::PopupLayer> keep(popup);
    director()->reset();
    ASSERT_EQ(director()->getRunningScene(), nullptr);
    // Drops what was logged up to here, so the count below covers the popup call alone.
    logLines.clear();
    popup->setTitle("Hello");
    popup->popup();
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(popup->getChildrenCount(), 0u);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "Morvane.PopupLayer: Failed to popup layer, because no running scene now");
}

// With no button, taps can't close the dialog and dismiss() is the way out.
TEST_F(PopupLayerTest, TitleOnlyDialogShowsVeilAndTitleAndClosesOnlyByDismiss) {
    popup->setTitleParams("Reset?", "fonts/Arial.ttf", 36, {10, 20, 30}, {0, 0});
    popup->setTitleShadow(true, {200, 0, 0}, 120, {3, -3});
    popup->popup();
    ASSERT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), morvane::PopupLayer::kZOrder);
    EXPECT_EQ(popup->getContentSize(), scene->getContentSize());

    const auto veils = findAll([](const engine::Node& n) { return dynamic_cast<const engine::LayerColor*>(&n); });
    ASSERT_EQ(veils.size(), 1u);
    auto* veil = static_cast<engine::LayerColor*>(veils[0]);
    EXPECT_EQ(veil->getColor4B(), engine::Color4B(0, 0, 0, 200));
    EXPECT_EQ(veil->getContentSize(), engine::Size(1920, 1280));
    // The veil must start at the screen's own origin, not at the dialog's corner, to cover the
    // full size checked above.
    EXPECT_EQ(veil->convertToWorldSpace(engine::Vec2(0, 0)), engine::Vec2(0, 0));

    const auto all = labels();
    ASSERT_EQ(all.size(), 2u);
    // The shadow is added first and therefore lies under the title.
    engine::Label* shadow = all[0];
    engine::Label* title = all[1];
    EXPECT_EQ(title->getString(), "Reset?");
    EXPECT_EQ(title->getTextColor().rgb(), engine::Color3B(10, 20, 30));
    // A quarter of the default height of 300 puts the title 75 above the centre.
    EXPECT_EQ(title->convertToWorldSpaceAR(engine::Vec2()), centre() + engine::Vec2(0, 75));
    EXPECT_EQ(shadow->getTextColor().rgb(), engine::Color3B(200, 0, 0));
    EXPECT_EQ(shadow->getOpacity(), 120);
    // The shadow is offset by (3, -3) from the title, so it stands 72 above the centre and 3 to
    // the right.
    EXPECT_EQ(shadow->convertToWorldSpaceAR(engine::Vec2()), centre() + engine::Vec2(3, 72));

    // One tap in the middle and two close to opposite corners, outside the dialog's 400 by 300
    // area, which the veil has to catch as well.
    for (engine::Vec2 point : {centre(), engine::Vec2(5, 5), engine::Vec2(1900, 1270)}) tap(point);
    advanceFrames(1);
    EXPECT_EQ(beneathTouches, 0) << "the veil takes every touch";
    EXPECT_EQ(popup->getParent(), scene);

    popup->dismiss();
    // The popup pointer must not be used from here on; the weak reference tells that the dialog is
    // gone.
    advanceFrames(1);
    EXPECT_TRUE(popupAlive.expired()) << "removal releases the popup";
    // A counted touch now proves that the veil's listener went away together with the dialog.
    tap(centre());
    EXPECT_EQ(beneathTouches, 1);
}

TEST_F(PopupLayerTest, WithTheShadowOffOneTitleLabel) {
    popup->setTitle("Only");
    popup->setTitleShadowEnabled(false);
    popup->setMessage("Text");
    popup->setMessageOffset(engine::Vec2(10, -20));
    popup->setDialogOffset(engine::Vec2(100, 50));
    popup->popup();
    const auto all = labels();
    // One label for the title and one for the message; a shadow would have made it three.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->getString(), "Only");
    // The dialog's offset moves the title along, and the usual 75 is added to its height.
    EXPECT_EQ(all[0]->convertToWorldSpaceAR(engine::Vec2()), centre() + engine::Vec2(100, 50 + 75));
    EXPECT_EQ(all[1]->getString(), "Text");
    EXPECT_EQ(all[1]->getHorizontalAlignment(), engine::TextHAlignment::Center);
    // The message starts at the dialog's centre without the quarter step: 100 + 10 across and 50 -
    // 20 up.
    EXPECT_EQ(all[1]->convertToWorldSpaceAR(engine::Vec2()), centre() + engine::Vec2(110, 30));
}

TEST_F(PopupLayerTest, TwoButtonsFormACentredRowAQuarterBelow) {
    popup->setButtonsPadding(50);
    popup->setDialogSize(engine::Size(600, 400));
    popup->addButton(7, "ico-star.png", "", "");
    popup->addButton(8, "ico-star.png", "", "No");
    popup->popup();
    const auto& buttons = popup->getButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getTag(), 7);
    EXPECT_EQ(buttons[1]->getTag(), 8);
    const float w = buttons[0]->getContentSize().width;
    ASSERT_GT(w, 1);
    // A quarter of the dialog's height of 400 puts the row 100 below the centre.
    const engine::Vec2 row = centre() - engine::Vec2(0, 100);
    // The padding of 50 lies between the buttons, so each centre is half a button and 25 away from
    // the middle.
    EXPECT_EQ(worldCentre(buttons[0]), row - engine::Vec2(w / 2 + 25, 0));
    EXPECT_EQ(worldCentre(buttons[1]), row + engine::Vec2(w / 2 + 25, 0));

    const auto all = labels();
    // Only the button captioned No brings a label, and it is centred on its button.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getString(), "No");
    EXPECT_EQ(all[0]->convertToWorldSpaceAR(engine::Vec2()), worldCentre(buttons[1]));
}

TEST_F(PopupLayerTest, AClickCallsBackOnceWithTheButtonAndClosesTheDialog) {
    std::vector<int> clicked;
    popup->setOnClickCallback([&clicked](engine::MenuItem* item) { clicked.push_back(item->getTag()); });
    popup->addButton(11, "ico-star.png", "", "Yes");
    popup->addButton(12, "ico-star.png", "", "No");
    popup->popup();
    // Taken before the click, because the button no longer exists when the same spot is tapped
    // again.
    const engine::Vec2 second = worldCentre(popup->getButtons()[1]);
    tap(second);
    EXPECT_EQ(clicked, std::vector<int>{12});
    advanceFrames(1);
    EXPECT_TRUE(popupAlive.expired());
    EXPECT_EQ(findByTag(11), nullptr);
    tap(second);
    // The second tap at the same place must not reach the callback again; the screen beneath gets
    // it instead.
    EXPECT_EQ(clicked, std::vector<int>{12});
    EXPECT_EQ(beneathTouches, 1) << "with the dialog gone the screen reacts again";
}

// A click closes the dialog only if a callback is set. Without one the dialog stays open and still
// keeps the touch from the screen below.
TEST_F(PopupLayerTest, WithoutACallbackAClickKeepsTheDialog) {
    popup->addButton(1, "ico-star.png", "", "");
    popup->popup();
    tap(worldCentre(popup->getButtons()[0]));
    advanceFrames(1);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(beneathTouches, 0);
}

// A missing picture is logged and replaced by the dot, and sizes are then taken from the dot. The
// dialog stays usable but shrinks to the dot's size, and the button is still created.
TEST_F(PopupLayerTest, MissingPicturesBecomeTheWarningDot) {
    popup->setDialogBackgroundSprite("no-such-dialog.png");
    EXPECT_TRUE(logged("Cannot create sprite no-such-dialog.png. FILE NOT FOUND! FIX THAT!!!"));
    const engine::Size dot = engine::Sprite::create("dot-black.png")->getContentSize();
    EXPECT_EQ(popup->getDialogSize(), dot);
    popup->addButton(3, "no-such-button.png", "", "");
    ASSERT_EQ(popup->getButtons().size(), 1u);
    EXPECT_EQ(popup->getButtons()[0]->getContentSize(), dot);
}

TEST_F(PopupLayerTest, BackgroundPictureSetsTheDialogSize) {
    popup->setDialogBackgroundSprite("ico-star.png");
    const engine::Size star = engine::Sprite::create("ico-star.png")->getContentSize();
    EXPECT_EQ(popup->getDialogSize(), star);
    popup->setTitleSprite("point-star.png");
    popup->popup();
    // Searched by image name, since the background is a sprite too and would be found by a search
    // on type alone.
    const auto sprites = findAll([](const engine::Node& n) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
        return sprite && sprite->getImageName().find("point-star") != std::string::npos;
    });
    ASSERT_EQ(sprites.size(), 1u);
    // The title picture takes the title's place, a quarter of the height above the centre, and
    // that height now comes from the background picture, not from the default 300.
    EXPECT_EQ(sprites[0]->convertToWorldSpaceAR(engine::Vec2()), centre() + engine::Vec2(0, star.height / 4));
}

TEST_F(PopupLayerTest, ASecondPopupCallAddsNothing) {
    popup->setTitle("Once");
    popup->popup();
    const std::size_t children = popup->getChildrenCount();
    popup->popup();
    EXPECT_EQ(popup->getChildrenCount(), children);
    // The two labels are the title and its shadow, which is on by default; building the dialog
    // twice would give four.
    EXPECT_EQ(labels().size(), 2u);
}

}  // namespace
