// The stars toolbar of the base scene and its close button.

#include <string>
#include <vector>

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/helper_convertor.h"
#include "helpers/helper_label.h"
#include "helpers/stage_ext.h"
#include "managers/localize.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "managers/user_vars_manager.h"
#include "nodes/noded_sprite.h"
#include "scenes/dummy_scene.h"

namespace {

// Builds a vertical toolbar with the star balance and, on request, a video button and a timed
// reward, and also a close button that the back key can press. The toolbar is never patched in
// place when its set of items changes: the three request flags are stored, the old node is dropped
// and a new one is built from them. Small repeating actions on the nodes update the reward
// countdown and watch the advert gateway. Each successful build also records where the star sits
// on screen, which is the target for stars flying to the counter.
constexpr const char* kToolbarFont = "fonts/Arial.ttf";
constexpr float kToolbarCell = 88.0f;
constexpr float kCounterFontSize = 22.0f;
constexpr float kToolbarUpdateSeconds = 0.95f;
// Two halves of 0.475 make 0.95 seconds, the same as the update period, so one pulse ends about
// when the next tick starts another.
constexpr float kGetPulseHalfSeconds = 0.475f;
constexpr int kShortTimeRewardId = 1001;
constexpr const char* kCollectShortTimeReward = "collect-short-time-reward";
constexpr const char* kRedrawShopToolbarKey = "RedrawShopToolbar";
constexpr int kGetPulseTag = 0x47455421;  // "GET!"
constexpr float kGetPulseScale = 1.25f;
// The share of the picture a pulsing "Get!" may cover: the inner ring of
// the round button (58 of its 88 units), so that even at the top of the
// pulse the ends of a longer translation stay on the purple.
constexpr float kGetRoom = 58.0f / 88.0f;

// The white counters of the toolbar with their hard black shadow.
engine::Label* createCounterLabel(const std::string& text) {
    // The result is null when the label cannot be made, and callers must test for it.
    engine::Label* label = engine::Label::createWithTTF(text, kToolbarFont, Dim::FS(kCounterFontSize));
    if (label == nullptr) return nullptr;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableShadow(engine::Color4B(0, 0, 0, 200), Dim::S(1, -1), 0);
    return label;
}

// The point is in the node's own coordinates, so it suits children of that node; anything else has
// to convert it first.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// A call now and then every `seconds`, practically for as long as the node lives.
engine::Action* everySeconds(float seconds, std::function<void()> call) {
    // The call stands before the delay, so it runs as soon as the action starts and not one period
    // later.
    return engine::Repeat::create(
        engine::Sequence::create(engine::CallFunc::create(std::move(call)), engine::DelayTime::create(seconds)),
        StageExt::kEndlessLoops);
}

}  // namespace

void DummyScene::drawToolbarShopMenu(bool withShop, bool withVideo, bool withTimeReward) {
    // Stored before anything can fail, so a redraw by the last state still knows what was asked
    // for even if this build stops early.
    shopToolbarWithShop = withShop;
    shopToolbarWithVideo = withVideo;
    shopToolbarWithTimeReward = withTimeReward;
    dropToolbarShopMenu();
    engine::WeakRef<DummyScene> self(this);
    std::vector<engine::Node*> items;

    NodedSprite* star =
        NodedSprite::create(withShop ? "tools/tool-star-plus.png" : "tools/tool-star-active.png", withShop);
    // At this point the old toolbar is already gone and shopToolbar is null, so a missing star
    // picture leaves the scene without a toolbar.
    if (star == nullptr) return;
    star->setTag(kTagShopStarItem);
    // Without the shop the star gets no click handler and serves as a counter only.
    if (withShop) {
        star->clickCallback = [] {
            SceneManager::manager()->runSceneShop("");
            SoundsManager::manager()->playClickOnTool();
        };
    }
    // The balance is read once per build. A later change shows only after a redraw, which the
    // flying stars ask for when they land.
    if (engine::Label* balance = createCounterLabel(std::to_string(UserVarsManager::manager()->getHintsCount()))) {
        balance->setPosition(centreOf(star) + Dim::P(1, 0));
        star->addChild(balance);
    }
    items.push_back(star);

    VelbrookGateway* adverts = VelbrookGateway::gateway();
    // This value is fixed for the life of the toolbar and is what the watcher below compares
    // against. It records readiness, not whether the item was made, so a missing picture does not
    // cause a redraw on each tick.
    const bool videoReady = withVideo && adverts->rewardedVideo_isReady();
    if (videoReady) {
        const int stars = RewardsManager::manager()->videoAds_getStarsReward();
        if (NodedSprite* video = NodedSprite::create("tools/tool-videoads" + std::to_string(stars) + ".png", true)) {
            video->setTag(kTagShopVideoItem);
            video->clickCallback = [self] {
                if (DummyScene* screen = self.get()) screen->clickOnWatchVideoAd();
            };
            items.push_back(video);
        }
    }

    if (withTimeReward) {
        if (NodedSprite* reward = NodedSprite::create("tools/tool-star-time-reward.png", true)) {
            reward->setTag(kTagShopTimeRewardItem);
            reward->clickCallback = [] {
                // Presses are ignored while the countdown still has time left.
                if (RewardsManager::manager()->shortTimeReward_getTimeUntilReward(kShortTimeRewardId) > 0) return;
                SceneManager::manager()->runSceneShop(kCollectShortTimeReward);
                SoundsManager::manager()->playClickOnTool();
            };
            // The label starts empty and is filled by the first tick of the action below.
            if (engine::Label* countdown = createCounterLabel("")) {
                countdown->setPosition(centreOf(reward) + Dim::P(1, 0));
                reward->addChild(countdown);
                engine::WeakRef<engine::Label> label(countdown);
                engine::WeakRef<NodedSprite> weakReward(reward);
                reward->runAction(everySeconds(kToolbarUpdateSeconds, [label, weakReward] {
                    NodedSprite* button = weakReward.get();
                    engine::Label* text = label.get();
                    if (text == nullptr || button == nullptr) return;
                    const int left = RewardsManager::manager()->shortTimeReward_getTimeUntilReward(kShortTimeRewardId);
                    // Each tick starts from the full font size, so the fitting done for the "Get!"
                    // text does not carry over from an earlier tick.
                    text->setFontSize(Dim::FS(kCounterFontSize));
                    if (left > 0) {
                        text->setString(HelperConvertor::secondsToTime(left));
                        return;
                    }
                    text->setString(Localize::I()->msg(Localize::kMsgGet));
                    // The width at rest is divided by the pulse scale to leave room for the peak.
                    // For a button 88 wide that is 58 / 1.25 = 46.4 at rest, growing to 58 at the
                    // top.
                    HelperLabel::fitToWidth(text, kGetRoom * button->getContentSize().width / kGetPulseScale);
                    // A tick may come slightly before the last pulse has ended. Stopping it and
                    // resetting the scale keeps two pulses from working on the label at once.
                    text->stopActionByTag(kGetPulseTag);
                    text->setScale(1.0f);
                    engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(kGetPulseHalfSeconds, kGetPulseScale),
                                                                     engine::ScaleTo::create(kGetPulseHalfSeconds, 1.0f));
                    pulse->setTag(kGetPulseTag);
                    text->runAction(pulse);
                }));
            }
            items.push_back(reward);
        }
    }

    const engine::Size cell = Dim::S(kToolbarCell, kToolbarCell);
    engine::Node* toolbar = engine::Node::create();
    // One cell per item: three items give a toolbar 88 wide and 264 high before scaling.
    toolbar->setContentSize(engine::Size(cell.width, static_cast<float>(items.size()) * cell.height));
    toolbar->setTag(kTagShopToolbar);
    addChild(toolbar, 100);
    StageExt::alignNodesListVertical(items, toolbar, engine::Vec2(0, 0), 0);
    setNodeAligmentToScreen(toolbar, 3, engine::Vec2(0, 0));
    shopToolbar = toolbar;

    if (withVideo) {
        // The video item comes and goes with the advert network's readiness.
        toolbar->runAction(everySeconds(kToolbarUpdateSeconds, [self, videoReady] {
            // A difference means the items on screen no longer match the gateway. The rebuilt
            // toolbar captures the new value, so its own watcher stays quiet until the next
            // change.
            DummyScene* screen = self.get();
            if (screen == nullptr || VelbrookGateway::gateway()->rewardedVideo_isReady() == videoReady) return;
            // Not from inside the toolbar's own action: the redraw removes it.
            screen->scheduleOnce([self](float) {
                if (DummyScene* again = self.get()) again->drawToolbarShopMenuByLastState();
            }, 0.0f, kRedrawShopToolbarKey);
        }));
    }

    // Taken last, because the star's place on screen is settled only after the toolbar has been
    // filled and aligned.
    starsCounterPosition = StageExt::convertToWorldSpace(this, star, centreOf(star));
}

// Lets callers such as a landing star refresh the toolbar without knowing which items this screen
// uses.
void DummyScene::drawToolbarShopMenuByLastState() {
    drawToolbarShopMenu(shopToolbarWithShop, shopToolbarWithVideo, shopToolbarWithTimeReward);
}

// May be called with no toolbar present. Clearing the pointer keeps a second call from removing
// the same node again.
void DummyScene::dropToolbarShopMenu() {
    if (shopToolbar == nullptr) return;
    shopToolbar->removeFromParent();
    shopToolbar = nullptr;
}

// Returns the holder, or null if the picture is missing. The tag is how the back key finds it, so
// hiding the holder also switches that key's handling off.
engine::Node* DummyScene::drawToolbarCloseButton(std::function<void()> onClose) {
    NodedSprite* close = NodedSprite::create("tools/tool-close.png", true);
    if (close == nullptr) return nullptr;
    close->clickCallback = std::move(onClose);
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(Dim::S(kToolbarCell, kToolbarCell));
    holder->setTag(kTagCloseButton);
    addChild(holder);
    StageExt::alignNodesListVertical({close}, holder, engine::Vec2(0, 0), 0);
    setNodeAligmentToScreen(holder, 1, engine::Vec2(0, 0));
    return holder;
}

// Runs the close button's own click, so key and button share one path. False means that no visible
// close button was there to take the key.
bool DummyScene::onKeyBack() {
    engine::Node* holder = getChildByTag(kTagCloseButton);
    if (holder == nullptr || !holder->isVisible() || holder->getChildren().empty()) return false;
    // Relies on the button being the first child of the holder; another node put before it would
    // make the cast fail and the key go unhandled.
    auto* close = dynamic_cast<NodedSprite*>(holder->getChildren().front());
    if (close == nullptr) return false;
    close->onSpriteClick();
    return true;
}
