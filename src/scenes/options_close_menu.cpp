/*
 * Wraps the close picture in a menu item and lets the screen add and place the menu.
 */
#include "scenes/options_close_menu.h"

#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "scenes/dummy_scene.h"

engine::Menu* addOptionsCloseMenu(DummyScene* screen, int tag, std::function<void()> onClose) {
    engine::Sprite* picture = StageExt::createSpriteSafely("tools/tool-close.png", false);
    if (screen == nullptr || picture == nullptr) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, [onClose](engine::MenuItem*) {
        // An empty callback is allowed; the button then shows but a click does nothing.
        if (onClose) onClose();
    });
    return screen->addMenuWithItem(item, tag, 1);
}
