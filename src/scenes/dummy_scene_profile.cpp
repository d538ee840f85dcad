// The profile panel of the base scene, the video button beside it and the
// Play Games buttons.

#include <algorithm>
#include <string>

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "gateways/game_center_gateway.h"
#include "gateways/pellamy_gateway.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/stage_ext.h"
#include "managers/rewards_manager.h"
#include "managers/sounds_manager.h"
#include "nodes/noded_sprite.h"
#include "nodes/shadow_label.h"
#include "scenes/dummy_scene.h"

namespace {

// Draws the player's panel with avatar, level progress, name and level, then a rewarded-video
// button next to it and a pair of leaderboard and achievement buttons. The avatar arrives through
// a callback and is attached to whatever panel is current at that moment. The video button keeps
// asking the advert gateway until a video is ready, and the other pair follows the sign-in state
// on a timer. Callbacks hold weak references, since the scene or its buttons may be gone when they
// run.
constexpr const char* kProfileFont = "fonts/Arial.ttf";
constexpr float kToolbarCell = 88.0f;
// Names of this many bytes or more take the smaller size.
constexpr std::size_t kLongNameBytes = 17;
constexpr float kCoverDelaySeconds = 0.33f;
constexpr float kCoverSeconds = 0.5f;
constexpr float kVideoButtonRetrySeconds = 1.0f;
constexpr int kVideoButtonRetryTag = 0x52575642;  // "RWVB"
constexpr const char* kGameCenterUpdateKey = "GameCenterButtonsStateUpdate";
constexpr float kGameCenterUpdateSeconds = 0.5f;

// Shared by all screens of this class, so a button already shown on one screen appears on the next
// without growing in again.
bool rwVideoButtonShown = false;

uint8_t signInOpacity() { return GameCenterGateway::gateway()->isAuthorized() ? 255 : 128; }

}  // namespace

void DummyScene::drawGraphicsProfileMenu(bool animate) {
    PellamyGateway* profile = PellamyGateway::gateway();
    if (!profile->isSupported()) return;
    // A redraw drops the old panel and clears both pointers. If the new background then fails to
    // load, a late avatar finds profileBack null and is discarded instead of touching a removed
    // node.
    if (profileMenu != nullptr) {
        profileMenu->removeFromParent();
        profileMenu = nullptr;
        profileBack = nullptr;
    }
    engine::Sprite* back = StageExt::createSpriteSafely("tools/tool-profile-back.png", false);
    if (back == nullptr) return;
    engine::WeakRef<DummyScene> self(this);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(back, [self](engine::MenuItem*) {
        if (DummyScene* screen = self.get()) screen->clickOnProfile();
    });
    profileBack = back;
    profileMenu = addMenuWithItem(item, kTagProfileMenu, 8);

    // Asked for only after profileBack is set, so the callback finds the new panel even if it is
    // called straight away.
    profile->activeProfile_getCircularAvatarImageWithSize(buttonSize.width / 2, Dim::F(1),
                                                          [self](engine::Sprite* avatar) {
                                                              if (DummyScene* screen = self.get())
                                                                  screen->callbackOnGetProfileImage(avatar);
                                                          });

    const int experience = profile->activeProfile_getLevelExperience();
    const int limit = profile->activeProfile_getLimitExperience();
    // Without a positive limit there is no ratio to show, and the panel is drawn with no cover at
    // all.
    if (limit > 0) {
        if (engine::Sprite* cover = StageExt::createSpriteSafely("tools/tool-profile-progress.png", false)) {
            cover->setTag(kTagProfileCover);
            cover->setAnchorPoint(engine::Vec2(1, 0.5f));
            // The cover hides the part of the bar not yet earned. It is anchored at its right
            // edge, so shrinking it uncovers the bar from the left; at full scale its left edge
            // lies at x 93.
            cover->setPosition(Dim::P(93, 27) + engine::Vec2(cover->getContentSize().width, 0));
            const float scale = profileCoverScale(experience, limit);
            // The animated form starts with the bar fully covered, waits 0.33 seconds and then
            // shrinks to the final scale over half a second. Only the width changes.
            if (animate) {
                cover->setScale(1.0f);
                cover->runAction(engine::Sequence::create(engine::DelayTime::create(kCoverDelaySeconds),
                                                          engine::ScaleTo::create(kCoverSeconds, scale, 1.0f)));
            } else {
                cover->setScale(scale, 1.0f);
            }
            back->addChild(cover);
        }
    }

    const std::string name = profile->activeProfile_getUserName();
    const float nameSize = profileNameFontSize(name);
    if (ShadowLabel* label = ShadowLabel::create(name, kProfileFont, nameSize, Dim::S(196, 32),
                                                 engine::TextHAlignment::Center, engine::TextVAlignment::Top)) {
        label->getLabel()->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->getShadowLabel()->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->getLabel()->setTextColor(engine::Color4B(255, 222, 100, 255));
        label->getShadowLabel()->setTextColor(engine::Color4B(66, 21, 17, 255));
        label->getShadowLabel()->setPosition(Dim::P(2, -2));
        label->setPosition(Dim::P(84, 56));
        back->addChild(label);
    }

    if (engine::Label* level = engine::Label::createWithTTF(std::to_string(profile->activeProfile_getLevel()),
                                                            kProfileFont, Dim::FS(22))) {
        level->setTextColor(engine::Color4B(66, 21, 17, 255));
        level->setPosition(Dim::P(307, 45));
        back->addChild(level);
    }
}

// The length is counted in bytes, not letters: 16 Latin letters keep size 24, while nine Cyrillic
// letters take 18 bytes in UTF-8 and get size 18.
float DummyScene::profileNameFontSize(const std::string& name) {
    return name.size() < kLongNameBytes ? Dim::FS(24) : Dim::FS(18);
}

// Gives the share still to be earned: 30 of 120 leaves 0.75 covered. Experience past the limit,
// such as 150 of 120, would give -0.25 and is held at 0.01, and a negative value is held at 1. The
// casts keep the division from being done in integers.
float DummyScene::profileCoverScale(int experience, int limit) {
    if (limit <= 0) return 1.0f;
    return std::clamp(1.0f - static_cast<float>(experience) / static_cast<float>(limit), 0.01f, 1.0f);
}

void DummyScene::clickOnProfile() { PellamyGateway::gateway()->presentPellamyCenter(); }

// A null avatar is replaced by the bundled picture. Nothing is drawn if that is missing too, or if
// there is no panel to put it on.
void DummyScene::callbackOnGetProfileImage(engine::Sprite* avatar) {
    if (avatar == nullptr) avatar = StageExt::createSpriteSafely("pellamy-avatar.png", true);
    if (avatar == nullptr || profileBack == nullptr) return;
    // The tag keeps one avatar on the panel when the callback runs more than once.
    if (engine::Node* old = profileBack->getChildByTag(kTagProfileAvatar)) old->removeFromParent();
    avatar->setTag(kTagProfileAvatar);
    avatar->setPosition(Dim::P(43, 45));
    const float width = avatar->getContentSize().width;
    // Scales the picture to the width of a button: 128 wide for a button of 64 gives 0.5. A
    // picture of zero width keeps scale 1, which avoids a division by zero.
    avatar->setScale(width != 0 ? buttonSize.width / width : 1.0f);
    profileBack->addChild(avatar);
}

// While no video is ready, the method schedules itself to run again in one second and draws
// nothing.
void DummyScene::drawRwVideoButtonNearProfile() {
    VelbrookGateway* adverts = VelbrookGateway::gateway();
    engine::WeakRef<DummyScene> self(this);
    if (!adverts->rewardedVideo_isReady()) {
        // An earlier retry is stopped first, so repeated calls leave one pending retry rather than
        // several parallel chains.
        stopActionByTag(kVideoButtonRetryTag);
        engine::Action* retry = engine::Sequence::create(engine::DelayTime::create(kVideoButtonRetrySeconds),
                                                         engine::CallFunc::create([self] {
                                                             if (DummyScene* screen = self.get())
                                                                 screen->drawRwVideoButtonNearProfile();
                                                         }));
        retry->setTag(kVideoButtonRetryTag);
        runAction(retry);
        return;
    }
    // The reward is part of the file name: 3 stars load tools/tool-videoads3.png. An amount
    // without a picture gives no button, and this path starts no retry.
    const int stars = RewardsManager::manager()->videoAds_getStarsReward();
    NodedSprite* button = NodedSprite::create("tools/tool-videoads" + std::to_string(stars) + ".png", true);
    if (button == nullptr) return;
    engine::WeakRef<NodedSprite> weakButton(button);
    button->clickCallback = [self, weakButton] {
        // The button hides itself on a press, and the flag is cleared so that the next one drawn
        // grows in again.
        if (NodedSprite* pressed = weakButton.get()) pressed->setVisible(false);
        if (DummyScene* screen = self.get()) screen->clickOnWatchVideoAd();
        rwVideoButtonShown = false;
    };
    const engine::Size cell = Dim::S(kToolbarCell, kToolbarCell);
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(engine::Size(cell.width, button->getContentSize().height));
    holder->setTag(kTagProfileVideoButton);
    addChild(holder, 100);
    StageExt::alignNodesListHorizontal({button}, holder, engine::Vec2(0, 0), 0);
    setNodeAligmentToScreen(holder, 8, engine::Vec2(0, 0));
    // The holder gets the same alignment 8 as the profile panel, so this shift is what puts it
    // beside the panel rather than over it.
    holder->setPosition(holder->getPosition() + Dim::P(220, 0));
    if (!rwVideoButtonShown) {
        holder->setScale(0.0001f);
        holder->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), 0.95f));
    }
    rwVideoButtonShown = true;
}

// Makes the next video button appear with its elastic growth, as if none had been shown yet.
void DummyScene::resetRwVideoButtonNearProfileVisiblity() { rwVideoButtonShown = false; }

// The buttons come as a pair: if either picture is missing, neither is added. Without a sign-in
// they are drawn at half opacity but keep their click handlers.
void DummyScene::drawGraphicsGameCenterButtons() {
    NodedSprite* leaderboards = NodedSprite::create("tools/gc-leaderboards.png", true);
    NodedSprite* achievements = NodedSprite::create("tools/gc-achievements.png", true);
    if (leaderboards == nullptr || achievements == nullptr) return;
    leaderboards->clickCallback = [] {
        GameCenterGateway::gateway()->showDashboardLeaderboards();
        SoundsManager::manager()->playClickOnTool();
    };
    achievements->clickCallback = [] {
        GameCenterGateway::gateway()->showDashboardAchievements();
        SoundsManager::manager()->playClickOnTool();
    };
    const bool signedIn = GameCenterGateway::gateway()->isAuthorized();
    leaderboards->setOpacity(signedIn ? 255 : 128);
    achievements->setOpacity(signedIn ? 255 : 128);
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(Dim::S(2 * kToolbarCell, kToolbarCell));
    holder->setTag(kTagGameCenterButtons);
    addChild(holder, 100);
    StageExt::alignNodesListHorizontal({leaderboards, achievements}, holder, engine::Vec2(0, 0), 0);
    setNodeAligmentToScreen(holder, 7, engine::Vec2(0, 0));
    // A signed-in player needs no timer, as the opacity set above is already the full one.
    if (signedIn) return;
    engine::WeakRef<NodedSprite> first(leaderboards);
    engine::WeakRef<NodedSprite> second(achievements);
    // Checks the sign-in state every half second, so the buttons brighten on this screen without a
    // redraw. The timer belongs to the scene and not to the buttons, hence a separate weak
    // reference for each.
    schedule(
        [first, second](float) {
            const uint8_t opacity = signInOpacity();
            if (NodedSprite* button = first.get()) button->setOpacity(opacity);
            if (NodedSprite* button = second.get()) button->setOpacity(opacity);
        },
        kGameCenterUpdateSeconds, kGameCenterUpdateKey);
}
