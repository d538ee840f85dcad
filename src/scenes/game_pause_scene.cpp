/*
 * Shows the pause menu for a level and adds at most one offer to it. createScene stores the level
 * and calls onCreate, which draws the sound toggle, the close button and the centre row, then
 * chooses between a rewarded video button and a promotion banner. The centre row has to exist
 * before the banner is handled, because a deal may shift it. Click callbacks that need the screen
 * hold a weak reference and do nothing once it is gone.
 */
#include "scenes/game_pause_scene.h"

#include <string>

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/actions/ease_actions.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/stage_ext.h"
#include "lib/application.h"
#include "managers/deal_cross_manager.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "models/model_level.h"
#include "nodes/noded_sprite.h"
#include "scenes/reset_puzzle_dialog.h"
#include "scenes/toolbar_button.h"

namespace {

constexpr int kCentreMenuZ = 20;
// Lower than kCentreMenuZ, so a banner that reaches the centre row stays behind its buttons.
constexpr int kPromoZ = 10;
constexpr float kTiny = 0.0001f;
constexpr float kElasticPeriod = 0.95f;
constexpr float kBannerFadeDelay = 0.5f;
constexpr float kBannerFadeTime = 1.0f;
const engine::Color3B kCaptionColor(64, 64, 64);

}  // namespace

GamePauseScene* GamePauseScene::create() {
    auto* screen = new GamePauseScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

// Keeps the caller's pointer, not a copy: the level has to stay alive as long as this screen,
// since onEnter and the reset answer use it.
engine::Scene* GamePauseScene::createScene(ModelLevel* level) {
    GamePauseScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->model = level;
    screen->onCreate();
    return wrapInScene(screen);
}

void GamePauseScene::onCreate() {
    DummyScene::onCreate();
    drawGraphicsBackground();
    drawGraphicsGameplayWhitePaper();
    drawToolsSounds();
    ToolbarButton::placeAlone(this, ToolbarButton::create("tools/tool-close.png", [] {
                                  SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeKeep, "", 0);
                              }),
                              1);
    drawCentreMenu();
    drawRewindButton();
    // The video comes first: when one is ready, the deal is neither looked up nor synced.
    // Otherwise the sync starts only after this screen has used its own copy of the deal.
    if (VelbrookGateway::gateway()->rewardedVideo_isReady()) {
        drawVideoButton();
        return;
    }
    const DealCrossStruct deal = DealCrossManager::manager()->getDeal();
    if (deal.isReady()) {
        drawDealBanner(deal);
        if (centreMenu != nullptr) centreMenu->setPosition(centreMenu->getPosition() + deal.toolsOffset);
    }
    DealCrossManager::manager()->syncNewDealInfo();
}

void GamePauseScene::onEnter() {
    DummyScene::onEnter();
    drawToolbarShopMenu(true, false, true);
    logAppView("GamePause:Level" + std::to_string(model != nullptr ? model->getLevelIndex() : 0));
}

// Replaces the toggle with one that matches the current setting, for the first drawing and after
// each click. The pointer is cleared before the new button is made, so a failed create leaves null
// and not a removed node.
void GamePauseScene::drawToolsSounds() {
    if (soundsToolbar != nullptr) {
        soundsToolbar->removeFromParent();
        soundsToolbar = nullptr;
    }
    const bool on = OptionsManager::manager()->isSoundsEnabled();
    NodedSprite* toggle = NodedSprite::create(on ? "tools/tool-sounds-on.png" : "tools/tool-sounds-off.png", true);
    if (toggle == nullptr) return;
    engine::WeakRef<GamePauseScene> self(this);
    toggle->clickCallback = [self] {
        GamePauseScene* screen = self.get();
        if (screen == nullptr) return;
        // The click is heard before the sounds go quiet.
        SoundsManager::manager()->playClickOnTool();
        OptionsManager* options = OptionsManager::manager();
        options->setIsSoundsEnabled(!options->isSoundsEnabled());
        // Has to come last: it removes the button whose callback is running, so the captures must
        // not be used after it.
        screen->drawToolsSounds();
    };
    soundsToolbar = ToolbarButton::placeAlone(this, toggle, 9);
}

void GamePauseScene::drawCentreMenu() {
    engine::WeakRef<GamePauseScene> self(this);
    NodedSprite* howToPlay = NodedSprite::create("tools/tool-howtoplay.png", true);
    if (howToPlay != nullptr) {
        howToPlay->clickCallback = [self] {
            if (GamePauseScene* screen = self.get()) screen->clickOnHowToPlay();
        };
    }
    NodedSprite* resume = ToolbarButton::create("tools/tool-continue.png", [] {
        SceneManager::manager()->runScenePopOne();
    });
    // Larger than its neighbours, so its caption also sits lower, at -0.4 against -0.24.
    if (resume != nullptr) resume->getSprite()->setScale(1.5f);
    continueButton = resume;
    NodedSprite* reset = NodedSprite::create("tools/tool-reset.png", true);
    if (reset != nullptr) {
        reset->clickCallback = [self] {
            if (GamePauseScene* screen = self.get()) screen->clickOnReset();
        };
    }
    const engine::Vec2 under(0.5f, -0.2f * 1.2f);
    ToolbarButton::addCaption(howToPlay, Localize::I()->msg(Localize::kMsgHowToPlay), Dim::FS(18), kCaptionColor,
                              under);
    ToolbarButton::addCaption(resume, Localize::I()->msg(Localize::kMsgContinue), Dim::FS(18), kCaptionColor,
                              engine::Vec2(0.5f, -0.4f));
    ToolbarButton::addCaption(reset, Localize::I()->msg(Localize::kMsgResetGame), Dim::FS(18), kCaptionColor, under);

    std::vector<engine::Node*> items;
    for (NodedSprite* item : {howToPlay, ToolbarButton::createStill("tools/tool-empty.png"), resume,
                              ToolbarButton::createStill("tools/tool-empty.png"), reset}) {
        if (item != nullptr) items.push_back(item);
    }
    centreMenu = ToolbarButton::makeRow(this, items, 2.0f, kCentreMenuZ);
    setNodeAligmentToScreen(centreMenu, 5, engine::Vec2(0, 0));
}

// The reward is part of the file name, so 3 stars ask for tools/tool-videoads3.png; a reward with
// no such picture gives no button. The holder, not the sprite, is what gets aligned, animated and
// hidden.
void GamePauseScene::drawVideoButton() {
    const int stars = RewardsManager::manager()->videoAds_getStarsReward();
    NodedSprite* video = NodedSprite::create("tools/tool-videoads" + std::to_string(stars) + ".png", true);
    if (video == nullptr) return;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(video->getContentSize());
    video->setPosition(engine::Vec2(-0.5f * video->getContentSize().width, 0));
    holder->addChild(video);
    engine::WeakRef<GamePauseScene> self(this);
    engine::WeakRef<engine::Node> weakHolder(holder);
    video->clickCallback = [self, weakHolder] {
        // The offer disappears with the tap, before the ad is asked for.
        if (engine::Node* shown = weakHolder.get()) shown->setVisible(false);
        if (GamePauseScene* screen = self.get()) screen->clickOnWatchVideoAd();
    };
    addChild(holder, kPromoZ);
    setNodeAligmentToScreen(holder, 8, engine::Vec2(0, 0));
    holder->setScale(kTiny);
    holder->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), kElasticPeriod));
    videoButton = holder;
}

void GamePauseScene::drawDealBanner(const DealCrossStruct& deal) {
    // A damaged or foreign file is no picture: the screen goes on without it.
    engine::Sprite* picture = StageExt::createSpriteSafely(deal.getCacheBannerPath(), true);
    if (picture == nullptr) return;
    const engine::Size own = picture->getContentSize();
    // Both sides are divisors below. Written as a negated test, it turns away NaN as well as zero.
    if (!(own.width > 0 && own.height > 0)) return;
    NodedSprite* banner = NodedSprite::create(picture, nullptr, true);
    if (banner == nullptr) return;
    const engine::Size wanted = Dim::S(static_cast<float>(deal.bannerWidth), static_cast<float>(deal.bannerHeight));
    // Each axis has its own factor, so the banner takes exactly the deal's size even if the
    // proportions differ: a 640 by 200 picture wanted at 320 by 120 gets 0.5 and 0.6.
    banner->setScale(wanted.width / own.width, wanted.height / own.height);
    // The banner's point at `anchor` sits on the screen's point at `anchor`.
    const engine::Size area = Dim::getWorkareaSize();
    const engine::Vec2 origin = Dim::getWorkareaOrigin();
    // With anchor 0.5, an area 1000 wide and a banner 400 wide, x is 500 - 200 = 300 from the
    // origin, so the banner is centred. Anchor 1 gives 600, flush with the far edge.
    banner->setPosition(engine::Vec2(origin.x + deal.anchor.x * area.width - deal.anchor.x * wanted.width,
                                     origin.y + deal.anchor.y * area.height - deal.anchor.y * wanted.height));
    // Copied because the callback outlives `deal`, which is a local of onCreate. A store id wins;
    // the URL is used only when the id is empty.
    const std::string storeId = deal.promoStoreId;
    const std::string url = deal.promoUrl;
    banner->clickCallback = [storeId, url] {
        if (!storeId.empty()) {
            morvane::Application::shared()->openMarketApplicationPage(storeId);
        } else {
            morvane::Application::shared()->openURL(url);
        }
        SoundsManager::manager()->playClickOnTool();
    };
    // Starts invisible, waits half a second and fades in over one, so it is fully shown after 1.5
    // seconds.
    banner->setOpacity(0);
    addChild(banner, kPromoZ);
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerFadeDelay),
                                               engine::FadeTo::create(kBannerFadeTime, 255)));
    dealBanner = banner;
}

// The answer may come after the screen has gone; the weak reference then drops it.
void GamePauseScene::clickOnReset() {
    engine::WeakRef<GamePauseScene> self(this);
    ResetPuzzleDialog::show([self](engine::MenuItem* button) {
        if (GamePauseScene* screen = self.get()) screen->clickOnResetDialogButton(button);
    });
}

void GamePauseScene::clickOnResetDialogButton(engine::MenuItem* button) { ResetPuzzleDialog::answer(button, model); }
