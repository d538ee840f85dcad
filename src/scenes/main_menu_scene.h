#pragma once

// The home screen: the logo, the line announcing the online puzzles once the
// server has told their number, and the big buttons into the offline and
// online collections and, when the player opened a puzzle before, back into
// the last one. The daily bonus opens over it when a reward is due.

#include <functional>
#include <string>

#include "scenes/dummy_scene.h"

namespace engine {
class Menu;
class Sprite;
}  // namespace engine

class MainMenuScene : public DummyScene {
public:
    static MainMenuScene* create();
    static engine::Scene* createScene();
    // A fresh screen of the same state for a new window size.
    engine::Scene* rebuildForScreenChange() override;

    bool init() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The picture of a big button with its caption for `name` ("collections",
    // "online-puzzles", "lastgame"; no caption for any other name).
    engine::Sprite* buildButtonWithCaption(const std::string& name);
    void drawGraphicsButtonsTopLeft();
    void drawGraphicsBonusMenu();
    // With a known count the line; otherwise a request for it, at once when
    // `immediately`, 15 s from now when not.
    void drawGraphicsPuzzlesCount(bool immediately);
    void serverSideData_requestTotalOnlinePuzzles(float dt);
    void serverSideData_callback(kServerSideDataResponseState state, const engine::JsonDocument* json);

    void clickOnCollections();
    void clickOnOnlinePuzzles();
    void clickOnPlayLastGame();
    void clickOnExit();

    // The exit button ends the process with this; tests watch it instead.
    using ExitFunction = std::function<void(int status)>;
    static void setExitFunction(ExitFunction exitFunction);

    static constexpr const char* kButtonCollections = "collections";
    static constexpr const char* kButtonOnlinePuzzles = "online-puzzles";
    static constexpr const char* kButtonLastGame = "lastgame";
    static constexpr float kCountRetrySeconds = 15.0f;
    static constexpr const char* kCountRequestKey = "MainMenu:count";

    engine::Sprite* getLogo() const { return logo; }

protected:
    MainMenuScene() = default;

private:
    void drawBigButtons();
    void keepCountLineAboveBigButtons();

    engine::Sprite* logo = nullptr;  // in the node tree
    engine::Menu* bigButtons = nullptr;  // in the node tree
};
