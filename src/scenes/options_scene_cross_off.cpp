// The switch of the automatic clue cross-off. Its picture is a clue on the
// button of the paint tool, its swatch whited out, and the clue is dimmed as
// a crossed-off clue is when the switch is on.

#include "app/dim.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "nodes/grid_cond_node.h"
#include "nodes/noded_sprite.h"
#include "scenes/options_captions.h"
#include "scenes/options_scene.h"
#include "scenes/toolbar_button.h"

namespace {

constexpr float kThreeLines = 2.5f;
constexpr float kCellsFromEdge = 0.6f;
// A little more than the paint swatch of the button picture, in design units.
constexpr float kSwatchSide = 46.0f;

}  // namespace

void OptionsScene::drawAutoCrossOffButton() {
    const bool automatic = OptionsManager::manager()->isAutoCrossOffEnabled();
    NodedSprite* button = NodedSprite::create("tools/tool-point1.png", true);
    if (button == nullptr) return;
    button->setTag(kTagAutoCrossOffButton);
    const engine::Size own = button->getContentSize();
    const engine::Size swatch = Dim::S(kSwatchSide, kSwatchSide);
    if (engine::LayerColor* white =
            engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), swatch.width, swatch.height)) {
        white->setPosition(engine::Vec2((own.width - swatch.width) / 2, (own.height - swatch.height) / 2));
        button->addChild(white);
    }
    for (const char* picture : {"condback1.png", "condvalues/condvalue-3.png"}) {
        engine::Sprite* part = StageExt::createSpriteSafely(picture, false);
        if (part == nullptr) continue;
        part->setPosition(engine::Vec2(own.width / 2, own.height / 2));
        if (automatic) part->setOpacity(GridCondNode::kDisabledBackOpacity);
        button->addChild(part);
    }
    button->clickCallback = [] {
        OptionsManager* options = OptionsManager::manager();
        options->setIsAutoCrossOffEnabled(!options->isAutoCrossOffEnabled());
        SoundsManager::manager()->playClickOnTool();
        SceneManager::manager()->runSceneOptions();
    };
    addOptionsButtonCaption(button, Localize::I()->msg(automatic ? Localize::kMsgAutoCrossOffEnabled
                                                                 : Localize::kMsgAutoCrossOffDisabled),
                            kThreeLines);
    // In the top-right corner, drawn in from the edge so that the longest
    // caption stays on the screen.
    engine::Node* cell = ToolbarButton::placeAlone(this, button, 3);
    if (cell != nullptr) {
        cell->setPosition(cell->getPosition() -
                          engine::Vec2(kCellsFromEdge * Dim::S(ToolbarButton::kCellSide, 0).width, 0));
    }
}
