#pragma once

// Every screen of the game is started, replaced or closed here, and the trail
// of puzzle lists the player opened is kept here, so that leaving a puzzle
// returns to the list (and page) it came from. A change asked for here shows
// from the director's next frame on, not at once; only the first scene, with
// nothing running yet, starts at once.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}
class ModelLevel;

struct GameSelectorPathState {
    std::string path;
    int page = 0;
};

enum kGameSelectorChangePathType {
    kGameSelectorChangePathTypeRoot = 0,
    kGameSelectorChangePathTypeReplace = 1,
    kGameSelectorChangePathTypePush = 2,
    kGameSelectorChangePathTypePop = 3,
    kGameSelectorChangePathTypeKeep = 4,
};

class SceneManager {
public:
    static SceneManager* manager();

    // The first scene of the process.
    void runSceneLoader();

    // Pops every pushed scene, then replaces the root: no overlay survives.
    void runSceneTopLevel(engine::Scene* scene);
    // Replaces the running scene; scenes pushed below it stay.
    void runSceneThisLevel(engine::Scene* scene);
    // The scene below stays alive and resumes when this one pops.
    void runScenePushLevel(engine::Scene* scene);
    void runScenePopOne();

    // The board of the puzzle, or its complete screen (without a reward) when
    // it is already solved. The scenes keep their own copies of `level`.
    void runSceneGameplay(ModelLevel* level);
    // The ceremony of a puzzle just solved, at top level.
    void runSceneGameCompleteWithReward(ModelLevel* level);
    // Pushed over the board; works on the board's own copy of the puzzle.
    void runSceneGamePause(ModelLevel* level);
    // The how-to-play tutorial: page 0 pushed over the current screen for -1,
    // otherwise the page replaces the running one, so one pop always returns
    // to the screen that opened it. Pages outside 0..9 show the nearest one.
    void runSceneWiki(int step);

    // The home screen, at top level; the trail of lists starts again.
    void runSceneMainMenu();
    // Applies the change to the trail and shows the list on its top, at top
    // level; an empty trail leads to the main menu.
    void runSceneGameSelector(int type, const std::string& path, int page);
    // Pushed over the running screen, which resumes when it closes.
    void runSceneRewardDailyBonusScene();
    // Pushed over the running screen, which resumes when they close.
    // `action` "collect-short-time-reward" collects the hourly stars at once.
    void runSceneShop(const std::string& action);
    // `done` learns whether the video was watched to its end.
    void runSceneRewardedVideoPlayer(std::function<void(bool)> done);
    // Replace the running screen.
    void runSceneOptions();
    void runSceneOptionsResetAllPuzzles();
    void runSceneOptionsAbout();

    // The window changed its size: every screen on the stack is made again
    // for the new workarea (or fitted onto it), keeping what the player did.
    void relayoutForScreenChange();

    void resetSelectorPathStack();
    // Applies a change to the trail and returns its new top (a default state
    // when the trail is empty). Values outside the enumeration keep the trail.
    GameSelectorPathState changeSelectorPathState(int type, const std::string& path, int page);
    const std::vector<GameSelectorPathState>& selectorPathStack() const { return selectorPaths_; }

private:
    SceneManager() = default;
    std::vector<GameSelectorPathState> selectorPaths_;
};
