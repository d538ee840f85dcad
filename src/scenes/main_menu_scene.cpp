/*
 * Builds the home screen and keeps trying until it can show the number of online puzzles. The
 * count line and the big buttons may appear in either order, so the drawing of each ends by
 * calling keepCountLineAboveBigButtons, which acts once both exist. While the cached count is
 * below one, a scheduled request, the server's answer and another drawing attempt follow each
 * other in a loop. The callbacks of the buttons and of the request hold the screen weakly, because
 * they may come after it is gone.
 */
#include "scenes/main_menu_scene.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "engine/services/json.h"
#include "helpers/stage_ext.h"
#include "lib/drive.h"
#include "lib/helper.h"
#include "managers/localize.h"
#include "managers/puzzle_cache_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "models/model_level.h"
#include "nodes/shadow_label.h"
#include "scenes/main_menu_tags.h"

namespace {

constexpr const char* kCaptionFont = "fonts/Arial.ttf";
constexpr const char* kCountFont = "fonts/Sevenet 7 Cyr.ttf";
constexpr float kDailyBonusDelay = 0.5f;
constexpr float kCountFadeSeconds = 0.5f;

// The function lives in a local static, built on first use, which setExitFunction replaces and
// clickOnExit calls.
MainMenuScene::ExitFunction& exitFunction() {
    static MainMenuScene::ExitFunction function = [](int status) { std::exit(status); };
    return function;
}

int captionFor(const std::string& name) {
    if (name == MainMenuScene::kButtonCollections) return Localize::kMsgCollections;
    if (name == MainMenuScene::kButtonOnlinePuzzles) return Localize::kMsgCollectionsOnline;
    if (name == MainMenuScene::kButtonLastGame) return Localize::kMsgPlayLastGame;
    // A negative value tells buildButtonWithCaption to leave the picture bare.
    return -1;
}

}  // namespace

MainMenuScene* MainMenuScene::create() {
    auto* screen = new MainMenuScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* MainMenuScene::createScene() {
    resetRwVideoButtonNearProfileVisiblity();
    MainMenuScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->onCreate();
    return wrapInScene(screen);
}

void MainMenuScene::setExitFunction(ExitFunction function) {
    // An empty function restores the real exit, since calling an empty std::function would throw.
    exitFunction() = function ? std::move(function) : [](int status) { std::exit(status); };
}

bool MainMenuScene::init() {
    if (!DummyScene::init()) return false;
    logo = nullptr;
    return true;
}

void MainMenuScene::onCreate() {
    DummyScene::onCreate();
    drawGraphicsBackground();

    // The logo has to exist before the count line is drawn, because the line takes its position
    // from the logo.
    logo = StageExt::createSpriteSafely("logo.png", false);
    logo->setTag(kTagMainMenuLogo);
    addChild(logo);
    setNodeAligmentToScreen(logo, 2, engine::Vec2(0, 0));

    drawGraphicsPuzzlesCount(true);
    drawBigButtons();
    drawGraphicsButtonsTopLeft();
    drawGraphicsBonusMenu();
    drawToolbarOptionsMenu();
    drawGraphicsProfileMenu(true);
    drawGraphicsGameCenterButtons();
    drawRwVideoButtonNearProfile();
}

void MainMenuScene::drawBigButtons() {
    std::vector<std::pair<std::string, void (MainMenuScene::*)()>> buttons = {
        {kButtonCollections, &MainMenuScene::clickOnCollections},
        {kButtonOnlinePuzzles, &MainMenuScene::clickOnOnlinePuzzles},
    };
    // The last game is appended at the end, so its presence does not change the tags of the two
    // buttons before it.
    if (PuzzleCacheManager::manager()->isLastUsedGameSelectorItemExists()) {
        buttons.emplace_back(kButtonLastGame, &MainMenuScene::clickOnPlayLastGame);
    }

    engine::Menu* menu = engine::Menu::create();
    if (menu == nullptr) return;
    // The first picture sets one scale for all, so the row stays even.
    float scale = 1.0f;
    engine::Size first;
    int tag = kTagMainMenuFirstButton;
    engine::WeakRef<MainMenuScene> self(this);
    for (const auto& [name, action] : buttons) {
        engine::Sprite* picture = buildButtonWithCaption(name);
        const auto click = action;
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, [self, click](engine::MenuItem*) {
            if (MainMenuScene* screen = self.get()) (screen->*click)();
        });
        if (item == nullptr) continue;
        // The size is taken from the first picture that has a height. In a work area 600 high, a
        // picture of 400 gets 300 / 400 = 0.75; one of 200 would get 1.5 and stays at 1, so
        // pictures are shrunk but not enlarged.
        if (first.height <= 0) {
            first = picture->getContentSize();
            if (first.height > 0) {
                const float fit = Dim::getWorkareaSize().height * 0.5f / first.height;
                scale = fit < 1.0f ? fit : 1.0f;
            }
        }
        item->setScale(scale);
        // The tag advances for items that were really created: if one is skipped, the next takes
        // its number.
        item->setTag(tag++);
        menu->addItem(item);
    }
    // The width is that of three unscaled pictures, even when the row holds two buttons.
    menu->setContentSize(engine::Size(3 * first.width, first.height));
    menu->alignItemsHorizontallyWithPadding(0);
    addChild(menu);
    setNodeAligmentToScreen(menu, 5, engine::Vec2(0, 0));
    // Must be set before the call below, which returns at once while bigButtons is null.
    bigButtons = menu;
    keepCountLineAboveBigButtons();
}

// The logo's picture has room below its letters, but the line's own box
// does not fit between the logo's box and the big buttons: the line rises
// into that room rather than sit on the buttons' edge.
void MainMenuScene::keepCountLineAboveBigButtons() {
    // The line is looked up by its tag on each call; before it has been drawn the cast gives null
    // and nothing moves.
    auto* line = dynamic_cast<ShadowLabel*>(getChildByTag(kTagMainMenuCountLine));
    if (line == nullptr || line->getLabel() == nullptr || bigButtons == nullptr) return;
    float top = 0;
    for (engine::Node* item : bigButtons->getChildren()) {
        // Going through world space brings the menu's position and the item's scale into the
        // result, so heights from different parents can be compared.
        const engine::Vec2 corner = item->convertToWorldSpace(engine::Vec2(0, item->getContentSize().height));
        top = std::max(top, convertToNodeSpace(corner).y);
    }
    // The text as drawn: the line's own box is not where its letters are.
    const float bottom = convertToNodeSpace(line->getLabel()->convertToWorldSpace(engine::Vec2(0, 0))).y;
    // The line moves up by the overlap and never down. With the buttons' top at 210 and the text's
    // bottom at 200 it rises by 10, and a second call then finds nothing to correct.
    if (top > bottom) line->setPositionY(line->getPositionY() + top - bottom);
}

engine::Sprite* MainMenuScene::buildButtonWithCaption(const std::string& name) {
    engine::Sprite* picture = StageExt::createSpriteSafely("mainmenu-" + name + ".png", false);
    const int caption = captionFor(name);
    if (caption < 0) return picture;
    const std::string& text = Localize::I()->msg(caption);
    // A missing translation, like an unknown name, still gives a usable button without a caption.
    if (text.empty()) return picture;
    ShadowLabel* label = ShadowLabel::create(text, kCaptionFont, Dim::FS(30), engine::Size::zero(),
                                             engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (label != nullptr) {
        const engine::Size size = picture->getContentSize();
        label->setPosition(engine::Vec2(size.width / 2, size.height / 2) + Dim::P(0, -130));
        picture->addChild(label);
    }
    return picture;
}

void MainMenuScene::drawGraphicsButtonsTopLeft() {
    engine::WeakRef<MainMenuScene> self(this);
    drawToolbarCloseButton([self] {
        if (MainMenuScene* screen = self.get()) screen->clickOnExit();
    });
}

// The menu carries no bonus buttons of its own; the shared toolbars do.
void MainMenuScene::drawGraphicsBonusMenu() {}

void MainMenuScene::drawGraphicsPuzzlesCount(bool immediately) {
    const int count = PuzzleCacheManager::manager()->getTotalPuzzlesCount();
    // A count below one means not known yet. No line is drawn then; the scheduled request leads
    // back here with immediately set to false, so later tries are 15 seconds apart.
    if (count < 1) {
        engine::WeakRef<MainMenuScene> self(this);
        scheduleOnce(
            [self](float dt) {
                if (MainMenuScene* screen = self.get()) screen->serverSideData_requestTotalOnlinePuzzles(dt);
            },
            immediately ? 0.0f : kCountRetrySeconds, kCountRequestKey);
        return;
    }
    const std::string text =
        morvane::Helper::replaceAll(Localize::I()->msg(Localize::kMsgOnlinePuzzles), "{N}", std::to_string(count));
    ShadowLabel* label = ShadowLabel::create(text, kCountFont, Dim::FS(30), engine::Size::zero(),
                                             engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (label == nullptr) return;
    label->setTag(kTagMainMenuCountLine);
    const engine::Vec2 at = logo != nullptr ? logo->getPosition() : Dim::getWorkareaCenter();
    const float logoHeight = logo != nullptr ? logo->getContentSize().height : 0.0f;
    label->setPosition(engine::Vec2(at.x, at.y - logoHeight / 2 - label->getContentSize().height / 2));
    addChild(label);
    // Needs the tag and the parent set above, since the line is found among the screen's children.
    keepCountLineAboveBigButtons();
    // A count known from the start appears together with the screen; one that arrives later fades
    // in.
    if (!immediately) label->fadeIn(kCountFadeSeconds);
}

void MainMenuScene::serverSideData_requestTotalOnlinePuzzles(float) {
    engine::WeakRef<MainMenuScene> self(this);
    const bool started = serverSideData_getDbData(
        [self](kServerSideDataResponseState state, const engine::JsonDocument* json) {
            if (MainMenuScene* screen = self.get()) screen->serverSideData_callback(state, json);
        },
        "online");
    // A request that could not start would otherwise end the retries.
    if (!started) drawGraphicsPuzzlesCount(false);
}

void MainMenuScene::serverSideData_callback(kServerSideDataResponseState state, const engine::JsonDocument* json) {
    if (state == kServerSideDataResponseStateSuccess && json != nullptr) {
        // An answer without totalCount stores 0, which the drawing below treats as unknown, so
        // another request is scheduled. A failed answer leaves the cached count as it was.
        PuzzleCacheManager::manager()->setTotalPuzzlesCount(json->root().getInt("totalCount", 0));
    }
    drawGraphicsPuzzlesCount(false);
}

void MainMenuScene::onEnter() {
    // Checked on each entry, not just when the screen is built. The delayed call captures nothing
    // of the screen and goes to the scene manager.
    if (RewardsManager::manager()->dailyReward_isRewardAllowToday()) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kDailyBonusDelay),
             engine::CallFunc::create([] { SceneManager::manager()->runSceneRewardDailyBonusScene(); })}));
    }
    DummyScene::onEnter();
    drawToolbarShopMenu(true, false, true);
    logAppView("MainMenu");
}

void MainMenuScene::onExit() { DummyScene::onExit(); }

void MainMenuScene::clickOnCollections() {
    SoundsManager::manager()->playClickOnMenuItem();
    SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeRoot, "offline", 0);
}

void MainMenuScene::clickOnOnlinePuzzles() {
    SoundsManager::manager()->playClickOnMenuItem();
    SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeRoot, "online", 0);
}

void MainMenuScene::clickOnPlayLastGame() {
    SoundsManager::manager()->playClickOnMenuItem();
    PuzzleCacheManager* cache = PuzzleCacheManager::manager();
    // Asked again at the click, because the cache may have changed since the button was drawn.
    if (!cache->isLastUsedGameSelectorItemExists()) return;
    auto level = std::make_unique<ModelLevel>();
    // If the level cannot be built, the player stays on the menu and the selector's path stack is
    // left untouched.
    if (!level->initWithGameSelectorItem(cache->loadLastUsedGameSelectorItem())) return;
    // A puzzle resumed from here has no list below it.
    SceneManager::manager()->resetSelectorPathStack();
    // The level is still owned here and is destroyed on return, so the raw pointer is good for the
    // length of this call.
    SceneManager::manager()->runSceneGameplay(level.get());
}

void MainMenuScene::clickOnExit() {
    SoundsManager::manager()->playClickOnMenuItem();
    // The settings facade writes a second after the last change; nothing of
    // that second may be lost to the exit.
    morvane::Drive::shared()->saveLowLevelDataNow();
    exitFunction()(0);
}
