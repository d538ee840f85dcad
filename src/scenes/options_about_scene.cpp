/*
 * Shows a title and a body of text in Russian or in the one other variant, with a close button
 * that leads back to the options. onCreate builds the page, and both the button and the back key
 * end in clickOnClose, so they sound and behave the same.
 */
#include "scenes/options_about_scene.h"

#include "app/dim.h"
#include "engine/nodes/label.h"
#include "engine/scene/scene.h"
#include "lib/application.h"
#include "managers/analytics_manager.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "scenes/about_texts.h"
#include "scenes/options_close_menu.h"

namespace {

// The text column leaves the close button's corner free on both sides.
constexpr float kTextWidth = 760.0f;

engine::Label* whiteLabel(const std::string& text, float size, int tag) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/Arial.ttf", Dim::FS(size));
    // Callers test the result, so a label that cannot be made leaves its text out while the rest
    // of the page is still built.
    if (label == nullptr) return nullptr;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setTag(tag);
    return label;
}

}  // namespace

OptionsAboutScene* OptionsAboutScene::create() {
    auto* screen = new OptionsAboutScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* OptionsAboutScene::createScene() {
    OptionsAboutScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->onCreate();
    return wrapInScene(screen);
}

void OptionsAboutScene::onCreate() {
    DummyScene::onCreate();
    drawGraphicsBackground();
    engine::WeakRef<OptionsAboutScene> self(this);
    addOptionsCloseMenu(this, kTagCloseMenu, [self] {
        if (auto* screen = self.get()) screen->clickOnClose();
    });
    // Any language code other than "ru" gets the non-Russian texts.
    const bool russian = OptionsManager::manager()->getLangCode() == "ru";
    if (engine::Label* title = whiteLabel(about_texts::title(russian), 30, kTagTitle)) {
        addChild(title);
        setNodeAligmentToScreen(title, 2, engine::Vec2(0, 0));
        // The shift comes after the alignment, which sets the position; the other way round it
        // would be lost. Title and body both move down, by 30 and 20.
        title->setPosition(title->getPosition() - Dim::P(0, 30));
    }
    const std::string version = morvane::Application::shared()->getApplicationVersion();
    if (engine::Label* text = whiteLabel(about_texts::body(russian, version), 17, kTagText)) {
        text->setDimensions(Dim::S(kTextWidth, 0).width, 0);
        text->setAlignment(engine::TextHAlignment::Left);
        addChild(text);
        setNodeAligmentToScreen(text, 5, engine::Vec2(0, 0));
        text->setPosition(text->getPosition() + Dim::P(0, -20));
    }
}

void OptionsAboutScene::onEnter() {
    DummyScene::onEnter();
    AnalyticsManager::appView("OptionsAbout");
}

bool OptionsAboutScene::onKeyBack() {
    clickOnClose();
    // True reports the key as handled.
    return true;
}

void OptionsAboutScene::clickOnClose() {
    SoundsManager::manager()->playClickOnTool();
    SceneManager::manager()->runSceneOptions();
}
