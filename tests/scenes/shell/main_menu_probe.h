#pragma once

// Whether the screen on show is the main menu.

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/loader_scene.h"

inline bool isMainMenuShown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return false;
    // SHIM-BEGIN until the main menu lands
    return dynamic_cast<LoaderScene*>(scene->getChildren().front()) != nullptr;
    // SHIM-END
}
