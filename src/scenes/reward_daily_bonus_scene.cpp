/*
 * Shows a card for each day of the reward streak and pays out today's card when it is touched.
 * onCreate asks the rewards manager whether a reward is due, and the answer shapes the screen: if
 * so, drawCards keeps today's card in rewardCard and the close button waits until after the
 * collection; if not, rewardCard stays null and the close button is there at once. The touch
 * listener, the hit test and the repeating timer all go by rewardCard, so clearing it in
 * clickOnRewardButton ends the collecting for good.
 */
#include "scenes/reward_daily_bonus_scene.h"

#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/input/touch.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "helpers/helper_label.h"
#include "helpers/helper_ui.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"
#include "managers/analytics_manager.h"
#include "managers/localize.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"

namespace {

constexpr const char* kMagicKey = "DailyBonus:magic";

}  // namespace

RewardDailyBonusScene* RewardDailyBonusScene::create() {
    auto* screen = new RewardDailyBonusScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* RewardDailyBonusScene::createScene() {
    RewardDailyBonusScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->onCreate();
    return wrapInScene(screen);
}

bool RewardDailyBonusScene::init() {
    if (!DummyScene::init()) return false;
    rewardCard = nullptr;
    return true;
}

void RewardDailyBonusScene::onCreate() {
    DummyScene::onCreate();
    drawGraphicsBackground();
    Localize* texts = Localize::I();
    drawGraphicsTitles(texts->msg(Localize::kMsgDailyRewards), texts->msg(Localize::kMsgDailyRewardsSubtitle));
    drawToolbarShopMenu(false, false, false);

    RewardsManager* rewards = RewardsManager::manager();
    // Asking first: a broken streak starts again at day 1 here.
    const bool due = rewards->dailyReward_isRewardAllowToday();
    if (due) {
        // While a reward is due, the index is the day to collect now.
        currentDay = rewards->dailyReward_getGoalCompletedIndex();
        SoundsManager::manager()->playShowDailyReward();
    } else {
        // After a collection the index already points to the next day, hence the step back. With
        // day 3 collected it is 4, so currentDay is 3: card 3 is dimmed and card 4 says tomorrow.
        currentDay = rewards->dailyReward_getGoalCompletedIndex() - 1;
        showCloseButton();
    }
    drawCards(due);

    engine::WeakRef<RewardDailyBonusScene> self(this);
    schedule(
        [self](float dt) {
            if (RewardDailyBonusScene* screen = self.get()) screen->showMagicState(dt);
        },
        kMagicInterval, kMagicKey);
    // The timer first fires after an interval, so the first step is made by hand, as if one had
    // just passed.
    showMagicState(kMagicInterval);
}

void RewardDailyBonusScene::drawCards(bool rewardDue) {
    Localize* texts = Localize::I();
    std::vector<engine::Node*> cards;
    const int count = AppConfig::dailyReward_GoalsCount();
    for (int day = 1; day <= count; ++day) {
        // With day 3 due, cards 1 and 2 are dimmed as collected, 3 can be collected, 4 is tomorrow
        // and 5 a later day. With day 3 already collected, card 3 is dimmed too. With currentDay 0
        // no card is dimmed and card 1 is tomorrow.
        const bool collectNow = rewardDue && day == currentDay;
        const bool dimmed = day < currentDay || (day == currentDay && !rewardDue);
        int caption = Localize::kMsgNextDay;
        if (dimmed) {
            caption = Localize::kMsgCollected;
        } else if (collectNow) {
            caption = Localize::kMsgCollect;
        } else if (day == currentDay + 1) {
            caption = Localize::kMsgTomorrow;
        }
        // Only the card to collect has its picture outside the off folder: day 3 when due is
        // daily-rewards/day3.png, while day 4 is daily-rewards/off/day4.png.
        const std::string picture =
            std::string("daily-rewards/") + (collectNow ? "" : "off/") + "day" + std::to_string(day) + ".png";
        engine::Sprite* card = StageExt::createSpriteSafely(picture, false);
        // Tags run with the days: day 1 has 470001 and day 5 has 470005.
        card->setTag(kTagFirstCard + day - 1);
        if (engine::Label* label = HelperLabel::create(texts->msg(caption), Dim::FS(25))) {
            label->setTextColor(engine::Color4B(255, 255, 255, 255));
            label->setPosition(Dim::P(130, 54));
            card->addChild(label);
        }
        if (dimmed) card->setOpacity(kDimmedOpacity);
        // At most one day matches, so a single card is remembered and gets the listener below.
        if (collectNow) rewardCard = card;
        cards.push_back(card);
    }
    if (rewardCard != nullptr) listenToRewardCard();
    HelperUI::alignShopButtons(cards, this, Dim::getWorkareaCenter() + Dim::P(0, -50), 100, 3);
}

void RewardDailyBonusScene::listenToRewardCard() {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    engine::WeakRef<RewardDailyBonusScene> self(this);
    listener->onTouchBegan = [self](engine::Touch* touch, engine::Event*) {
        RewardDailyBonusScene* screen = self.get();
        // The card is read from the screen at each touch and not captured, because it becomes null
        // once collected.
        if (screen == nullptr || screen->rewardCard == nullptr) return false;
        const engine::Sprite* card = screen->rewardCard;
        return card->isVisible() && card->getOpacity() > 0 && screen->cardHit(touch);
    };
    listener->onTouchEnded = [self](engine::Touch* touch, engine::Event*) {
        RewardDailyBonusScene* screen = self.get();
        // The hit is tested again at the end, so sliding off the card before letting go collects
        // nothing.
        if (screen != nullptr && screen->rewardCard != nullptr && screen->cardHit(touch)) screen->clickOnRewardButton();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, rewardCard);
}

bool RewardDailyBonusScene::cardHit(const engine::Touch* touch) const {
    if (rewardCard == nullptr) return false;
    // In the card's own space its rectangle starts at 0, 0, wherever alignShopButtons has put the
    // card.
    const engine::Vec2 local = rewardCard->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = rewardCard->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void RewardDailyBonusScene::onEnter() { DummyScene::onEnter(); }

void RewardDailyBonusScene::clickOnRewardButton() {
    if (rewardCard == nullptr) return;
    RewardsManager* rewards = RewardsManager::manager();
    // Read before dailyReward_fixUserGainRewardToday moves the streak on. The number of stars and
    // the analytics entry both need the day being collected, not the next one.
    const int index = rewards->dailyReward_getGoalCompletedIndex();
    const int stars = AppConfig::dailyReward_RewardOnDay(index);

    const engine::Size size = rewardCard->getContentSize();
    // In the screen's own coordinates, where the stars fly.
    const engine::Vec2 from = StageExt::convertToWorldSpace(this, rewardCard, engine::Vec2(size.width / 2, size.height / 2));
    // Forgotten first: a second touch during the flight finds no card.
    rewardCard = nullptr;

    // Each star is a flight of its own worth 1, so a reward of 5 makes five calls. The starts are
    // scattered up to 90 units sideways and 75 up or down from the card's centre, which keeps the
    // stars from flying as one.
    for (int i = 0; i < stars; ++i) {
        const float dx = morvane::Helper::getRandFloat(-90, 90);
        const float dy = morvane::Helper::getRandFloat(-75, 75);
        doFlyStarsToCounter(1, from + Dim::P(dx, dy));
    }
    engine::WeakRef<RewardDailyBonusScene> self(this);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCloseAfterCollectSeconds), engine::CallFunc::create([self] {
             if (RewardDailyBonusScene* screen = self.get()) screen->showCloseButton();
         })}));

    // Recorded now and not after the delay, so the record does not depend on the screen staying
    // open while the stars fly.
    rewards->dailyReward_fixUserGainRewardToday();
    SoundsManager::manager()->playClickOnMenuItem();
    AnalyticsManager::logShopAction("RewardDaily", "Goal" + std::to_string(index));
}

void RewardDailyBonusScene::showCloseButton() {
    // The button is drawn once; a later call finds the holder and leaves it as it is.
    if (closeHolder != nullptr) return;
    closeHolder = drawToolbarCloseButton([] {
        SceneManager::manager()->runScenePopOne();
        SoundsManager::manager()->playClickOnMenuItem();
    });
}

void RewardDailyBonusScene::showMagicState(float dt) {
    // The timer goes on after the collection but finds no card to draw on.
    if (rewardCard != nullptr) HelperUI::drawMagicState(rewardCard, dt, 0.5f);
}
