#pragma once

// The first screen: the splash fades in while the game gets ready.

#include "scenes/dummy_scene.h"

namespace engine {
class Sprite;
}

class LoaderScene : public DummyScene {
public:
    static LoaderScene* create();
    static engine::Scene* createScene();

    void onCreate() override;
    // The loading itself, started once the splash is in.
    void loadStart();

private:
    LoaderScene() = default;
    engine::Sprite* splash = nullptr;
};
