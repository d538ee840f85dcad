// The options screens replace the running screen rather than cover it.

#include "managers/scene_manager.h"
#include "scenes/options_reset_all_puzzles_scene.h"
#include "scenes/options_scene.h"

void SceneManager::runSceneOptions() { runSceneThisLevel(OptionsScene::createScene()); }

void SceneManager::runSceneOptionsResetAllPuzzles() {
    runSceneThisLevel(OptionsResetAllPuzzlesScene::createScene());
}
