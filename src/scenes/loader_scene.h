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
    bool offersHowToPlay() const override { return false; }
    // The loading itself, started once the splash is in: the gateways' and
    // managers' sessions, the deal request, the sounds and the main atlas.
    void loadStart();
    // The splash fades out, however fast the loading was.
    void loadComplete();
    // The Play Games sign-in goes on in the background of the main menu.
    void openGameScene();

    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kLoadingSeconds = 2.0f;
    static constexpr float kFadeOutSeconds = 0.66f;

    static constexpr int kShortTimeRewardId = 1001;
    static constexpr const char* kMainAtlasFrames = "atlas.main.plist";
    static constexpr const char* kMainAtlasTexture = "atlas.main.pvr.ccz";

private:
    LoaderScene() = default;
    engine::Sprite* splash = nullptr;
};
