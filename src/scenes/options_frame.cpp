#include "scenes/options_frame.h"

#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "scenes/dummy_scene.h"

void drawOptionsFrame(DummyScene* screen, int closeTag, std::function<void()> onClose) {
    if (screen == nullptr) return;
    screen->drawGraphicsBackground();
    if (engine::Sprite* logo = StageExt::createSpriteSafely("logo.png", false)) {
        screen->addChild(logo);
        screen->setNodeAligmentToScreen(logo, 2, engine::Vec2(0, 0));
    }
    engine::Sprite* picture = StageExt::createSpriteSafely("tools/tool-close.png", false);
    if (picture == nullptr) return;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, [onClose](engine::MenuItem*) {
        if (onClose) onClose();
    });
    screen->addMenuWithItem(item, closeTag, 1);
}
