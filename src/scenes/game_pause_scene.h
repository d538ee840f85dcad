#pragma once

// Pushed over a puzzle being played: continue, how to play, reset, back to
// the list, the sounds switch, and a video for stars or, when none is
// ready, the cross-promotion banner. The paused gameplay screen stays alive
// below it.

#include <string>

#include "engine/base/ref.h"
#include "scenes/dummy_scene.h"

namespace engine {
class Label;
class MenuItem;
}
class ModelLevel;
class NodedSprite;
struct DealCrossStruct;

class GamePauseScene : public DummyScene {
public:
    static GamePauseScene* create();
    // `level` is the paused gameplay screen's own model, not owned.
    static engine::Scene* createScene(ModelLevel* level);
    // A fresh screen of the same state for a new window size.
    engine::Scene* rebuildForScreenChange() override;

    void onCreate() override;
    void onEnter() override;

    void drawToolsSounds();
    void clickOnReset();
    void clickOnResetDialogButton(engine::MenuItem* button);
    // Back through the undo history to the latest grid without a mistake,
    // then back to the board; with nothing to mend, a short notice instead.
    void clickOnRewind();
    // Continues, as the continue button does.
    bool onKeyBack() override;

    static constexpr int kTagRewindButton = 1700001;
    static constexpr int kTagNotice = 1700002;

    ModelLevel* getModel() const { return model; }
    engine::Node* getSoundsToolbar() const { return soundsToolbar; }
    engine::Node* getCentreMenu() const { return centreMenu; }
    engine::Node* getVideoButton() const { return videoButton; }
    NodedSprite* getDealBanner() const { return dealBanner; }
    NodedSprite* getRewindButton() const { return rewindButton; }
    engine::Label* getNotice() const { return notice.get(); }

private:
    GamePauseScene() = default;
    void drawCentreMenu();
    void drawVideoButton();
    void drawDealBanner(const DealCrossStruct& deal);
    void drawRewindButton();
    void showNotice(const std::string& text);

    ModelLevel* model = nullptr;
    engine::Node* soundsToolbar = nullptr;
    engine::Node* centreMenu = nullptr;
    engine::Node* videoButton = nullptr;
    NodedSprite* dealBanner = nullptr;
    NodedSprite* rewindButton = nullptr;
    NodedSprite* continueButton = nullptr;
    // Removes itself once faded.
    engine::WeakRef<engine::Label> notice;
};
