// A window that changes its size: screens are made again for the new
// workarea from the state they show, or fitted whole onto the new screen
// when they are in the middle of something that a new screen would lose.

#include <algorithm>

#include "app/dim.h"
#include "engine/scene/scene.h"
#include "scenes/dummy_scene.h"
#include "scenes/game_pause_scene.h"
#include "scenes/game_selector_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/options_scene.h"

void DummyScene::fitToScreen(engine::Node* node) {
    if (node == nullptr) return;
    const engine::Size screen = Dim::getScreenSize();
    const engine::Size laidOut = node->getContentSize();
    if (laidOut.width <= 0 || laidOut.height <= 0) return;
    const float scale = std::min(screen.width / laidOut.width, screen.height / laidOut.height);
    node->setScale(scale);
    // Measured rather than computed: layers and other nodes place their
    // anchor differently. The scene above is not transformed.
    const engine::Vec2 wanted((screen.width - laidOut.width * scale) / 2, (screen.height - laidOut.height * scale) / 2);
    node->setPosition(node->getPosition() + (wanted - node->convertToWorldSpace(engine::Vec2(0, 0))));
}

DummyScene* DummyScene::screenOf(const engine::Scene* scene) {
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<DummyScene*>(scene->getChildren().front());
}

engine::Scene* MainMenuScene::rebuildForScreenChange() { return createScene(); }

engine::Scene* OptionsScene::rebuildForScreenChange() { return createScene(); }

engine::Scene* GameSelectorScene::rebuildForScreenChange() { return createScene(path, page); }

// The model is the board's below, which a rebuilt board keeps.
engine::Scene* GamePauseScene::rebuildForScreenChange() { return createScene(model); }
