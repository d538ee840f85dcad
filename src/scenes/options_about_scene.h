#pragma once

// The About page, reached from the options: the game's version, its
// licences and the credits of the fonts and pictures it ships. The close
// button goes back to the options.

#include "scenes/dummy_scene.h"

class OptionsAboutScene : public DummyScene {
public:
    static OptionsAboutScene* create();
    static engine::Scene* createScene();

    void onCreate() override;
    void onEnter() override;
    // As the close button.
    bool onKeyBack() override;
    void clickOnClose();

    static constexpr int kTagTitle = 9401;
    static constexpr int kTagText = 9402;
    static constexpr int kTagCloseMenu = 9403;
};
