// The switch of the colour-blind mode. Its picture shows four cell colours,
// each with its glyph when the mode is on. It sits in the top-left corner
// beside the close button, across the screen from the other board aid, the
// cross-off switch.

#include "app/dim.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "nodes/noded_sprite.h"
#include "scenes/options_captions.h"
#include "scenes/options_scene.h"
#include "scenes/toolbar_button.h"

namespace {

constexpr float kThreeLines = 2.5f;
// From the close button's cell, far enough that the longest caption keeps
// clear of the button and of the screen's edge.
constexpr float kCellsFromCorner = 1.25f;

}  // namespace

void OptionsScene::drawColourBlindButton() {
    const bool on = OptionsManager::manager()->isColourBlindModeEnabled();
    NodedSprite* button =
        NodedSprite::create(on ? "tools/tool-colour-blind-on.png" : "tools/tool-colour-blind-off.png", true);
    if (button == nullptr) return;
    button->setTag(kTagColourBlindButton);
    button->clickCallback = [] {
        OptionsManager* options = OptionsManager::manager();
        options->setIsColourBlindModeEnabled(!options->isColourBlindModeEnabled());
        SoundsManager::manager()->playClickOnTool();
        SceneManager::manager()->runSceneOptions();
    };
    addOptionsButtonCaption(
        button, Localize::I()->msg(on ? Localize::kMsgColourBlindModeEnabled : Localize::kMsgColourBlindModeDisabled),
        kThreeLines);
    engine::Node* cell = ToolbarButton::placeAlone(this, button, 1);
    if (cell != nullptr) {
        cell->setPosition(cell->getPosition() +
                          engine::Vec2(kCellsFromCorner * Dim::S(ToolbarButton::kCellSide, 0).width, 0));
    }
}
