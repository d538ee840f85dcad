// The options toggle and the how-to-play button of the base scene, and the
// one-item menus they are made of.

#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/menu_item_toggle.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "scenes/dummy_scene.h"

// Builds two toolbar menus for the scene, one around a how-to-play button and one around an
// options toggle, both placed by the same helper. The how-to-play button is skipped when its
// picture is missing, while the toggle needs both of its pictures. Clicks reach the scene through
// a weak reference, so a press does nothing once the scene is gone.
void DummyScene::drawToolbarOptionsMenu() {
    engine::WeakRef<DummyScene> self(this);
    if (engine::Sprite* picture = StageExt::createSpriteSafely("tools/tool-howtoplay.png", false)) {
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, [self](engine::MenuItem*) {
            if (DummyScene* screen = self.get()) screen->clickOnHowToPlay();
        });
        howToPlayMenu = addMenuWithItem(item, kTagHowToPlayMenu, 9);
        // Both menus are placed with alignment 9 and would share one spot, so this one moves left
        // by its own width: an item 88 wide ends up 88 further left.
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
    optionsMenu = addMenuWithItem(toggle, kTagOptionsMenu, 9);
}

// The item is dereferenced at once, so it must not be null. The menu takes the item's size before
// it is placed on the screen.
engine::Menu* DummyScene::addMenuWithItem(engine::MenuItem* item, int tag, int alignment) {
    engine::Menu* menu = engine::Menu::create(item);
    menu->setContentSize(item->getContentSize());
    menu->alignItemsHorizontallyWithPadding(0);
    menu->setTag(tag);
    addChild(menu);
    setNodeAligmentToScreen(menu, alignment, engine::Vec2(0, 0));
    return menu;
}

void DummyScene::clickOnHowToPlay() {
    SceneManager::manager()->runSceneWiki(-1);
    SoundsManager::manager()->playClickOnTool();
}

void DummyScene::clickOnOptions() {
    SceneManager::manager()->runSceneOptions();
    SoundsManager::manager()->playClickOnTool();
}
