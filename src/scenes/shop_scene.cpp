/*
 * Draws the shop as cards under one holder node and rebuilds them from scratch about once a
 * second. The cards keep no state of their own: the time left comes from RewardsManager and the
 * advert's readiness from VelbrookGateway at each draw, so a redraw is also the refresh. Because a
 * redraw throws the old cards away, callbacks reach the screen and the card through weak
 * references. A requested action waits in actionText until a draw consumes it.
 */
#include "scenes/shop_scene.h"

#include <vector>

#include "app/app_config.h"
#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/helper_convertor.h"
#include "helpers/helper_label.h"
#include "helpers/helper_ui.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"
#include "managers/analytics_manager.h"
#include "managers/localize.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "nodes/noded_sprite.h"

namespace {

constexpr int kShortTimeRewardId = 1001;
constexpr const char* kRedrawKey = "RedrawAllShopButtons";
constexpr float kCaptionPulseHalfSeconds = 0.5f;
constexpr float kCaptionPulseScale = 1.2f;
constexpr float kLoaderTurnSeconds = 1.0f;
// The share of a card's width a caption may take.
constexpr float kCaptionRoom = 0.9f;
constexpr int kCardsPerRow = 4;
constexpr int kCardsZ = 100;

engine::Vec2 captionPlace() { return Dim::P(130, 54); }

// Even at the top of its pulse a caption stays inside its card: a long
// translation takes a smaller size.
engine::Label* createCaption(const std::string& text, float cardWidth) {
    engine::Label* caption = HelperLabel::create(text, Dim::FS(25));
    if (caption == nullptr) return nullptr;
    // Dividing by the pulse scale leaves room for the peak: on a card 200 wide the caption gets
    // 200 * 0.9 / 1.2 = 150, and at the peak 150 * 1.2 = 180 is still 90% of the card.
    HelperLabel::fitToWidth(caption, cardWidth * kCaptionRoom / kCaptionPulseScale);
    caption->setTextColor(engine::Color4B(255, 255, 255, 255));
    caption->setPosition(captionPlace());
    caption->setTag(ShopScene::kTagCardCaption);
    return caption;
}

// The "Collect" and "Watch Video" captions beckon for as long as the card lives.
void pulseForever(engine::Node* node) {
    // One beat is 0.5 s up and 0.5 s down, the same second as kRedrawSeconds, so the card is
    // replaced about when its caption is back at scale 1 and the new pulse takes over without a
    // jump. The targets are absolute scales, so the beats do not add up.
    node->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(kCaptionPulseHalfSeconds, kCaptionPulseScale),
                                 engine::ScaleTo::create(kCaptionPulseHalfSeconds, 1.0f)),
        StageExt::kEndlessLoops));
}

// Cards are laid out by their centres.
NodedSprite* createCard(const std::string& picture, bool touchable, int tag) {
    NodedSprite* card = NodedSprite::create(picture, touchable);
    if (card == nullptr) return nullptr;
    card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    card->setTag(tag);
    return card;
}

}  // namespace

ShopScene* ShopScene::create() {
    auto* screen = new ShopScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* ShopScene::createScene(const std::string& action) {
    ShopScene* screen = create();
    if (screen == nullptr) return nullptr;
    // Set before onCreate(), whose first draw reads it; set later, it would wait for the next
    // redraw.
    screen->actionText = action;
    screen->onCreate();
    return wrapInScene(screen);
}

void ShopScene::onCreate() {
    DummyScene::onCreate();
    drawGraphicsBackground();
    drawGraphicsTitles(Localize::I()->msg(Localize::kMsgStore), "");
    drawNavigation();
    drawShopButtons();
    schedule([this](float) { drawShopButtons(); }, kRedrawSeconds, kRedrawKey);
}

void ShopScene::onEnter() {
    DummyScene::onEnter();
    drawToolbarShopMenu(false, false, false);
    AnalyticsManager::appView("Shop");
}

void ShopScene::drawNavigation() {
    drawToolbarCloseButton([] {
        SceneManager::manager()->runScenePopOne();
        SoundsManager::manager()->playClickOnTool();
    });
}

engine::Node* ShopScene::createTimeRewardCard() {
    // Read once, so that picture, touch handling and caption agree: 65 seconds left gives the
    // "off" picture with a countdown, 0 or less the touchable one with "Collect".
    const int remaining = RewardsManager::manager()->shortTimeReward_getTimeUntilReward(kShortTimeRewardId);
    const bool due = remaining <= 0;
    NodedSprite* card = createCard(due ? "shop/shopitem-time-reward.png" : "shop/off/shopitem-time-reward.png", due,
                                   kTagTimeRewardCard);
    if (card == nullptr) return nullptr;
    engine::Label* caption =
        createCaption(due ? Localize::I()->msg(Localize::kMsgCollect) : HelperConvertor::secondsToTime(remaining),
                      card->getContentSize().width);
    if (caption != nullptr) {
        card->addChild(caption);
        if (due) pulseForever(caption);
    }
    if (due) {
        engine::WeakRef<ShopScene> self(this);
        // The card's own callback must not keep the card alive. If the card is gone, the click
        // handler receives null and can still pay the reward.
        engine::WeakRef<NodedSprite> weakCard(card);
        card->clickCallback = [self, weakCard] {
            if (ShopScene* screen = self.get()) screen->clickOnButtonGetShortTimeReward(weakCard.get());
        };
    }
    return card;
}

engine::Node* ShopScene::createVideoCard() {
    const bool ready = VelbrookGateway::gateway()->rewardedVideo_isReady();
    const std::string reward = std::to_string(RewardsManager::manager()->videoAds_getStarsReward());
    // Each reward amount needs a picture in both folders: 5 stars gives shop/shopitem-videoad5.png
    // when ready and shop/off/shopitem-videoad5.png when not.
    NodedSprite* card = createCard((ready ? "shop/shopitem-videoad" : "shop/off/shopitem-videoad") + reward + ".png",
                                   ready, kTagVideoCard);
    if (card == nullptr) return nullptr;
    if (ready) {
        if (engine::Label* caption = createCaption(Localize::I()->msg(Localize::kMsgWatchVideo), card->getContentSize().width)) {
            card->addChild(caption);
            pulseForever(caption);
        }
        engine::WeakRef<ShopScene> self(this);
        card->clickCallback = [self] {
            if (ShopScene* screen = self.get()) screen->clickOnWatchVideoAd();
        };
    } else if (engine::Sprite* loading = StageExt::createSpriteSafely("loader-icon2.png", false)) {
        loading->setPosition(captionPlace());
        // One turn without a Repeat is enough: it lasts 1 s, and by then the next redraw brings a
        // new icon that starts over. Keep this time equal to kRedrawSeconds, or the icon pauses or
        // jumps.
        loading->runAction(engine::RotateBy::create(kLoaderTurnSeconds, -360.0f));
        card->addChild(loading);
    }
    return card;
}

void ShopScene::drawShopButtons() {
    // Removing the holder takes the old cards with it, so redraws do not pile up. It is null on
    // the first draw.
    if (cardsHolder != nullptr) cardsHolder->removeFromParent();
    cardsHolder = engine::Node::create();
    cardsHolder->setPosition(Dim::getWorkareaCenter());
    addChild(cardsHolder);
    setNodeAligmentToScreen(cardsHolder, 5, Dim::P(0, -25));

    engine::Node* timeCard = createTimeRewardCard();
    if (actionText == kActionCollectShortTimeReward) {
        // Cleared at once, so that later redraws do not collect again. The delayed call is due
        // after 0.2 s, ahead of the 1 s redraw; should the card be replaced first, the weak
        // reference gives null.
        actionText.clear();
        engine::WeakRef<ShopScene> self(this);
        engine::WeakRef<engine::Node> weakCard(timeCard);
        runAction(engine::Sequence::create(engine::DelayTime::create(kCollectDelaySeconds),
                                           engine::CallFunc::create([self, weakCard] {
                                               if (ShopScene* screen = self.get())
                                                   screen->clickOnButtonGetShortTimeReward(weakCard.get());
                                           })));
    }
    std::vector<engine::Node*> cards;
    if (timeCard != nullptr) cards.push_back(timeCard);
    if (engine::Node* videoCard = createVideoCard()) cards.push_back(videoCard);
    HelperUI::alignShopButtons(cards, cardsHolder, engine::Vec2(0, 0), kCardsZ, kCardsPerRow);
}

void ShopScene::clickOnButtonGetShortTimeReward(engine::Node* card) {
    RewardsManager* rewards = RewardsManager::manager();
    // Asked again here, since the collect action arrives whether or not the reward is due.
    if (rewards->shortTimeReward_getTimeUntilReward(kShortTimeRewardId) > 0) return;
    doPlayStarsReward(AppConfig::shortTimeReward_Stars_Reward(), card);
    rewards->shortTimeReward_fixUserGainReward(kShortTimeRewardId);
}

void ShopScene::doPlayStarsReward(int count, engine::Node* fromNode) {
    // The card may have been redrawn away; the stars then leave from the middle.
    const engine::Vec2 centre =
        fromNode != nullptr
            ? StageExt::convertToWorldSpace(this, fromNode,
                                            engine::Vec2(fromNode->getContentSize().width / 2,
                                                         fromNode->getContentSize().height / 2))
            : Dim::getWorkareaCenter();
    for (int i = 0; i < count; ++i) {
        const float r1 = morvane::Helper::getRandFloat(-100.0f, 100.0f);
        const float r2 = morvane::Helper::getRandFloat(-100.0f, 100.0f);
        // Each flight carries one star, so a count of 3 makes three flights, starting up to 100
        // design units from the centre on either axis; a count of 0 or less makes none.
        doFlyStarsToCounter(1, centre + Dim::P(r1, r2));
    }
}
