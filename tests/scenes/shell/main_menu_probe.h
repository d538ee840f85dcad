#pragma once

// Whether the screen on show is the main menu.

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "scenes/main_menu_scene.h"

inline bool isMainMenuShown() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) return false;
    return dynamic_cast<MainMenuScene*>(scene->getChildren().front()) != nullptr;
}
