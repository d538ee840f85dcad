#pragma once

// The options: sounds, puzzle previews in the lists, the reset of all
// puzzles and the language, the two board aids, the About page, and the way
// to the support page. Every change rebuilds the screen, so each button
// shows the state it is in.

#include "scenes/dummy_scene.h"

class OptionsScene : public DummyScene {
public:
    static OptionsScene* create();
    static engine::Scene* createScene();
    // A fresh screen of the same state for a new window size.
    engine::Scene* rebuildForScreenChange() override;

    void onCreate() override;
    void onEnter() override;
    // As the close button.
    bool onKeyBack() override;
    void clickOnClose();

    // English becomes Russian; anything else becomes English.
    static void switchLanguage();

    static constexpr int kTagSoundsButton = 9201;
    static constexpr int kTagPreviewsButton = 9202;
    static constexpr int kTagResetButton = 9203;
    static constexpr int kTagLanguageButton = 9204;
    static constexpr int kTagSupportMenu = 9205;
    static constexpr int kTagOptionsRow = 9206;
    static constexpr int kTagCloseMenu = 9207;
    static constexpr int kTagAboutButton = 9208;
    static constexpr int kTagAutoCrossOffButton = 9209;
    static constexpr int kTagColourBlindButton = 9210;

private:
    OptionsScene() = default;
    void drawOptionsRow();
    void drawSupportButton();
    // In the top-right corner: clues crossed off by themselves or by hand.
    void drawAutoCrossOffButton();
    // In the top-left corner, beside the close button: the colour glyphs.
    void drawColourBlindButton();
};
