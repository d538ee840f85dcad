// The keypad back key on the game's own screens: each presses the way back
// the player can see, so the key never does what a touch could not.

#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "nodes/noded_sprite.h"
#include "scenes/game_complete_scene.h"
#include "scenes/game_pause_scene.h"
#include "scenes/gameplay_scene.h"

void GameplayScene::clickOnPause() {
    SoundsManager::manager()->playClickOnTool();
    SceneManager::manager()->runSceneGamePause(model.get());
}

bool GameplayScene::onKeyBack() {
    if (model == nullptr) return false;
    if (isWiki) return DummyScene::onKeyBack();
    clickOnPause();
    return true;
}

bool GamePauseScene::onKeyBack() {
    if (continueButton == nullptr) return false;
    continueButton->onSpriteClick();
    return true;
}

bool GameCompleteScene::onKeyBack() {
    if (closeButton == nullptr || !closeButton->isVisible()) return false;
    // The button shows with the first star home while the others still fly;
    // leaving then would drop the stars not yet paid.
    if (withReward && naviToolsNode == nullptr) return false;
    closeButton->onSpriteClick();
    return true;
}
