// SHIM-BEGIN local only, never landed
#include "managers/scene_manager.h"
#include "scenes/loader_scene.h"
void SceneManager::runSceneMainMenu() { resetSelectorPathStack(); runSceneTopLevel(LoaderScene::createScene()); }
void SceneManager::runSceneWiki(int) {}
// SHIM-END
