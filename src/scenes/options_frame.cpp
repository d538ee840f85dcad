/*
 * Draws what the options screens share, in the order background, logo, close button; without a
 * logo picture the other two are still drawn, and a null screen draws nothing.
 */
#include "scenes/options_frame.h"

#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "scenes/dummy_scene.h"
#include "scenes/options_close_menu.h"

void drawOptionsFrame(DummyScene* screen, int closeTag, std::function<void()> onClose) {
    if (screen == nullptr) return;
    screen->drawGraphicsBackground();
    if (engine::Sprite* logo = StageExt::createSpriteSafely("logo.png", false)) {
        screen->addChild(logo);
        screen->setNodeAligmentToScreen(logo, 2, engine::Vec2(0, 0));
    }
    addOptionsCloseMenu(screen, closeTag, std::move(onClose));
}
