/*
 * Draws the options from the stored settings and turns each press into a new setting or another
 * screen. The toggles are never redrawn in place: a callback changes the setting, plays the click
 * and runs the options scene again, and that new scene picks its pictures and captions from what
 * is now stored. The row in the middle is built here from spacers and buttons, while the support
 * button sits in a menu of its own and opens a web address instead of a scene.
 */
#include "scenes/options_scene.h"

#include <vector>

#include "app/app_config.h"
#include "app/dim.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "gateways/pellamy_gateway.h"
#include "helpers/stage_ext.h"
#include "lib/application.h"
#include "managers/analytics_manager.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "nodes/noded_sprite.h"
#include "scenes/about_texts.h"
#include "scenes/options_captions.h"
#include "scenes/options_frame.h"

namespace {

// The side of one cell of the row, in design units that Dim::S turns into screen size.
constexpr float kToolbarCell = 88.0f;
constexpr float kOneLine = 1.2f;
constexpr float kThreeLines = 2.5f;
// The two values switchLanguage writes. With any other value of getLang the row shows the English
// picture, and the next press makes it English in fact.
constexpr int kLangEnglish = 0;
constexpr int kLangRussian = 7;

// Takes up a place in the row between two buttons and has no tag, caption or callback.
NodedSprite* spacer() { return NodedSprite::create("tools/tool-empty.png", false); }

// Builds a button of the row in one go. The caption is a Localize message id and is looked up now,
// so it stays in the language that was set when the screen was drawn. Without a sprite the result
// is null and the action is dropped.
NodedSprite* optionButton(const std::string& picture, int tag, int caption, float factor,
                          std::function<void()> action) {
    NodedSprite* button = NodedSprite::create(picture, true);
    if (button == nullptr) return nullptr;
    button->setTag(tag);
    button->clickCallback = std::move(action);
    addOptionsButtonCaption(button, Localize::I()->msg(caption), factor);
    return button;
}

// The heart: the page that thanks the makers of what the game ships.
NodedSprite* aboutButton() {
    NodedSprite* button = NodedSprite::create("tools/tool-like.png", true);
    if (button == nullptr) return nullptr;
    button->setTag(OptionsScene::kTagAboutButton);
    button->clickCallback = [] {
        SoundsManager::manager()->playClickOnTool();
        SceneManager::manager()->runSceneOptionsAbout();
    };
    // This caption comes from about_texts and not from a message id, which is why optionButton is
    // not used here. The code "ru" selects one text and every other code the other.
    addOptionsButtonCaption(button, about_texts::buttonCaption(OptionsManager::manager()->getLangCode() == "ru"), kOneLine);
    return button;
}

}  // namespace

OptionsScene* OptionsScene::create() {
    auto* screen = new OptionsScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* OptionsScene::createScene() {
    OptionsScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->onCreate();
    return wrapInScene(screen);
}

void OptionsScene::onCreate() {
    DummyScene::onCreate();
    engine::WeakRef<OptionsScene> self(this);
    // The close callback holds the screen weakly, so it does nothing if the screen is gone by the
    // time it runs.
    drawOptionsFrame(this, kTagCloseMenu, [self] {
        if (auto* screen = self.get()) screen->clickOnClose();
    });
    drawOptionsRow();
    drawAutoCrossOffButton();
    drawColourBlindButton();
    drawSupportButton();
}

void OptionsScene::onEnter() {
    DummyScene::onEnter();
    AnalyticsManager::appView("Options");
}

void OptionsScene::drawOptionsRow() {
    OptionsManager* options = OptionsManager::manager();
    // These two values choose pictures and captions only. The callbacks capture nothing and read
    // the setting again at the press. With sounds on, the row shows tool-sounds-on.png, a press
    // stores off, and the next screen shows tool-sounds-off.png.
    const bool sounds = options->isSoundsEnabled();
    const bool previews = options->isPuzzlePreviewEnabled();
    // The option flips first, so switching sounds off is silent and on is heard.
    std::vector<engine::Node*> row{
        optionButton(sounds ? "tools/tool-sounds-on.png" : "tools/tool-sounds-off.png", kTagSoundsButton,
                     sounds ? Localize::kMsgSoundOn : Localize::kMsgSoundOff, kOneLine,
                     [] {
                         OptionsManager* o = OptionsManager::manager();
                         o->setIsSoundsEnabled(!o->isSoundsEnabled());
                         SoundsManager::manager()->playClickOnTool();
                         SceneManager::manager()->runSceneOptions();
                     }),
        spacer(),
        optionButton(previews ? "tools/tool-puzzle-preview-on.png" : "tools/tool-puzzle-preview-off.png",
                     kTagPreviewsButton, previews ? Localize::kMsgPreviewEnabled : Localize::kMsgPreviewDisabled,
                     kThreeLines,
                     [] {
                         OptionsManager* o = OptionsManager::manager();
                         // Stored before the scene is run again, because the new screen reads the
                         // setting to draw this button.
                         o->setIsPuzzlePreviewEnabled(!o->isPuzzlePreviewEnabled());
                         SoundsManager::manager()->playClickOnTool();
                         SceneManager::manager()->runSceneOptions();
                     }),
        spacer(),
        optionButton("tools/tool-cleanup.png", kTagResetButton, Localize::kMsgResetAllPuzzles, kThreeLines,
                     [] {
                         // Nothing is reset by this press: it only opens the screen that asks the
                         // sum.
                         SoundsManager::manager()->playClickOnTool();
                         SceneManager::manager()->runSceneOptionsResetAllPuzzles();
                     }),
        spacer(),
        optionButton(options->getLang() == kLangRussian ? "tools/tool-lang-ru.png" : "tools/tool-lang-en.png",
                     kTagLanguageButton, Localize::kMsgLanguageName, kOneLine,
                     [] {
                         // The switch comes first, so the captions of the new screen are looked up
                         // after the language has changed.
                         switchLanguage();
                         SoundsManager::manager()->playClickOnTool();
                         SceneManager::manager()->runSceneOptions();
                     }),
        spacer(),
        aboutButton(),
    };
    const engine::Size cell = Dim::S(kToolbarCell, kToolbarCell);
    engine::Node* holder = engine::Node::create();
    // Five buttons and four spacers make nine cells.
    holder->setContentSize(engine::Size(9 * cell.width, 2 * cell.height));
    holder->setTag(kTagOptionsRow);
    addChild(holder);
    StageExt::alignNodesListHorizontal(row, holder, engine::Vec2(0, 0), 0);
    setNodeAligmentToScreen(holder, 5, engine::Vec2(0, 0));
}

void OptionsScene::drawSupportButton() {
    engine::Sprite* picture = StageExt::createSpriteSafely("tools/tool-howtoplay.png", false);
    // Without its picture the support button is left out and the rest of the screen is unaffected.
    if (picture == nullptr) return;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, [](engine::MenuItem*) {
        // Unlike the buttons of the row, this one plays no click and runs no scene, so the options
        // are still there afterwards.
        morvane::Application::shared()->openURL(AppConfig::getSupportUrl());
    });
    addOptionsButtonCaption(item, Localize::I()->msg(Localize::kMsgSupportQuestion), kOneLine);
    engine::Menu* menu = addMenuWithItem(item, kTagSupportMenu, 8);
    menu->setPosition(menu->getPosition() + Dim::P(0, menu->getContentSize().height * 0.5f));
}

void OptionsScene::switchLanguage() {
    OptionsManager* options = OptionsManager::manager();
    options->setLang(options->getLang() == kLangEnglish ? kLangRussian : kLangEnglish);
    // The code is read after setLang, so the gateway gets the new language and not the one just
    // left.
    PellamyGateway::gateway()->setLocale(options->getLangCode());
}

bool OptionsScene::onKeyBack() {
    clickOnClose();
    return true;
}

void OptionsScene::clickOnClose() {
    SoundsManager::manager()->playClickOnTool();
    // Nothing waits to be applied on closing, since each press has already set its option.
    SceneManager::manager()->runSceneMainMenu();
}
