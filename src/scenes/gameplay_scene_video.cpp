// The rewarded-video button that pops up beside the pause button now and
// then, and shrinks away again if the player leaves it alone.

#include <string>

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/actions/ease_actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/stage_ext.h"
#include "managers/rewards_manager.h"
#include "scenes/gameplay_scene.h"

namespace {

// Offers a reward video through a button that comes and goes by a chain of delayed looks. Each
// look either shows the button or books another look; once it is shown, the next look is booked by
// the end of its animation or by a press. The videoButton member is the shared state: non-null
// means a button is up, and both ways of removing the button clear it, so the one that comes
// second finds nothing to do.
constexpr int kVideoButtonZ = 10;
constexpr int kVideoScheduleActionTag = 0x56494442;  // "VIDB"
constexpr float kRetryWhenShown = 60.0f;
constexpr float kRetryWhenNotReady = 5.0f;
constexpr float kRetryAfterGone = 60.0f;
constexpr float kRetryAfterClick = 5.0f;
// Small but not zero: a node scaled to zero has no inverse transform, which the touch test needs.
constexpr float kTiny = 0.0001f;

}  // namespace

void GameplayScene::drawRwVideoInGameBonusButton_performWithDelay(float seconds) {
    // One pending look at a time: a later request replaces the earlier.
    stopActionByTag(kVideoScheduleActionTag);
    engine::WeakRef<GameplayScene> self(this);
    engine::Action* later = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([self] {
                                                         if (GameplayScene* screen = self.get()) {
                                                             screen->drawRwVideoInGameBonusButton_draw();
                                                         }
                                                     }));
    later->setTag(kVideoScheduleActionTag);
    runAction(later);
}

void GameplayScene::drawRwVideoInGameBonusButton_draw() {
    if (videoButton != nullptr) {
        drawRwVideoInGameBonusButton_performWithDelay(kRetryWhenShown);
        return;
    }
    if (!VelbrookGateway::gateway()->rewardedVideo_isReady()) {
        drawRwVideoInGameBonusButton_performWithDelay(kRetryWhenNotReady);
        return;
    }

    const std::string image =
        "tools/tool-videoads" + std::to_string(RewardsManager::manager()->videoAds_getStarsReward()) + ".png";
    engine::Sprite* button = StageExt::createSpriteSafely(image, false);
    addChild(button, kVideoButtonZ);
    setNodeAligmentToScreen(button, 1, engine::Vec2(0, 0));
    // The pause column is aligned to position 1 as well, so the button is moved right by its own
    // width and a further gap.
    button->setPosition(button->getPosition() + engine::Vec2(button->getContentSize().width, 0) + Dim::P(10, 0));
    button->setScale(kTiny);
    videoButton = button;

    engine::WeakRef<GameplayScene> self(this);
    engine::WeakRef<engine::Sprite> weakButton(button);
    // Grows for 1 s, shrinks slowly to 0.7 over 7 s and vanishes in 0.5 s, so an untouched button
    // lasts 8.5 s and the next look comes 60 s after that.
    button->runAction(engine::Sequence::create(
        {engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), 0.95f), engine::ScaleTo::create(7.0f, 0.7f),
         engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, kTiny), 0.95f), engine::CallFunc::create([self, weakButton] {
             GameplayScene* screen = self.get();
             engine::Sprite* shown = weakButton.get();
             // A press may have cleared the member already; then this does nothing, and the
             // shorter delay booked by the press stands.
             if (screen == nullptr || shown == nullptr || screen->videoButton != shown) return;
             screen->videoButton = nullptr;
             shown->removeFromParent();
             screen->drawRwVideoInGameBonusButton_performWithDelay(kRetryAfterGone);
         })}));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    auto inside = [weakButton](engine::Touch* touch) {
        engine::Sprite* shown = weakButton.get();
        if (shown == nullptr || !shown->isVisible()) return false;
        const engine::Vec2 local = shown->convertToNodeSpace(touch->getLocation());
        const engine::Size size = shown->getContentSize();
        return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
    };
    listener->onTouchBegan = [inside](engine::Touch* touch, engine::Event*) { return inside(touch); };
    // A press counts when it is released on the button; a finger that slides off leaves the button
    // and its animation running.
    listener->onTouchEnded = [self, inside](engine::Touch* touch, engine::Event*) {
        GameplayScene* screen = self.get();
        if (screen == nullptr || !inside(touch)) return;
        // clickOnToolsGroup toggles: called with the hint group already active it would go back to
        // drawing, hence the check.
        if (screen->toolsGroup != kToolsGroupHint) screen->clickOnToolsGroup(kToolsGroupHint);
        screen->clickOnWatchVideoAd();
        screen->drawRwVideoInGameBonusButton_performWithDelay(kRetryAfterClick);
        if (screen->videoButton != nullptr) {
            screen->videoButton->removeFromParent();
            screen->videoButton = nullptr;
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
}
