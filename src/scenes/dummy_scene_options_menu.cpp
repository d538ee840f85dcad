// The options toggle and the how-to-play button of the base scene.

#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/menu_item_toggle.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "scenes/dummy_scene.h"

void DummyScene::drawToolbarOptionsMenu() {
    engine::WeakRef<DummyScene> self(this);
    if (engine::Sprite* picture = StageExt::createSpriteSafely("tools/tool-howtoplay.png", false)) {
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, [self](engine::MenuItem*) {
            if (DummyScene* screen = self.get()) screen->clickOnHowToPlay();
        });
        howToPlayMenu = engine::Menu::create(item);
        howToPlayMenu->setContentSize(item->getContentSize());
        howToPlayMenu->alignItemsHorizontallyWithPadding(0);
        howToPlayMenu->setTag(kTagHowToPlayMenu);
        addChild(howToPlayMenu);
        setNodeAligmentToScreen(howToPlayMenu, 9, engine::Vec2(0, 0));
        howToPlayMenu->setPosition(howToPlayMenu->getPosition() - engine::Vec2(item->getContentSize().width, 0));
    }

    engine::Sprite* closed = StageExt::createSpriteSafely("tools/tool-options.png", false);
    engine::Sprite* open = StageExt::createSpriteSafely("tools/tool-arrow-right.png", false);
    if (closed == nullptr || open == nullptr) return;
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        [self](engine::MenuItem*) {
            if (DummyScene* screen = self.get()) screen->clickOnOptions();
        },
        {engine::MenuItemSprite::create(closed), engine::MenuItemSprite::create(open)});
    optionsMenu = engine::Menu::create(toggle);
    optionsMenu->setContentSize(toggle->getContentSize());
    optionsMenu->alignItemsHorizontallyWithPadding(0);
    optionsMenu->setTag(kTagOptionsMenu);
    addChild(optionsMenu);
    setNodeAligmentToScreen(optionsMenu, 9, engine::Vec2(0, 0));
}

void DummyScene::clickOnHowToPlay() {
    SceneManager::manager()->runSceneWiki(-1);
    SoundsManager::manager()->playClickOnTool();
}

void DummyScene::clickOnOptions() {
    SceneManager::manager()->runSceneOptions();
    SoundsManager::manager()->playClickOnTool();
}
