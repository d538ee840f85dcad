/*
 * Builds screens and hands them to the engine's director in three ways: reset to one scene, swap
 * the top one, or push above it. The methods for single screens build on these, and a null scene
 * is dropped before the director sees it. The trail of puzzle lists is a stack separate from the
 * director's: changeSelectorPathState edits it, and runSceneGameSelector opens what ends up on its
 * top. relayoutForScreenChange works on the director's stack in place, rebuilding or fitting its
 * screens.
 */
#include "managers/scene_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "lib/popup_layer.h"
#include "models/model_level.h"
#include "scenes/gameplay_scene.h"
#include "scenes/game_selector_scene.h"
#include "scenes/game_complete_scene.h"
#include "scenes/game_pause_scene.h"
#include "scenes/loader_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/options_about_scene.h"
#include "scenes/options_reset_all_puzzles_scene.h"
#include "scenes/options_scene.h"
#include "scenes/reward_daily_bonus_scene.h"
#include "scenes/rewarded_video_player_scene.h"
#include "scenes/shop_scene.h"

SceneManager* SceneManager::manager() {
    static SceneManager* instance = new SceneManager();
    return instance;
}

void SceneManager::runSceneLoader() {
    engine::Scene* scene = LoaderScene::createScene();
    if (scene == nullptr) return;
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        runSceneTopLevel(scene);
    }
}

void SceneManager::runSceneTopLevel(engine::Scene* scene) {
    if (scene == nullptr) return;
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
        return;
    }
    // replaceScene swaps just the top scene, so the pushed ones go first: a menu with a shop above
    // it becomes the menu alone, then the new scene. Without the pop the menu would stay
    // underneath.
    director->popToRootScene();
    director->replaceScene(scene);
}

void SceneManager::runSceneThisLevel(engine::Scene* scene) {
    if (scene == nullptr) return;
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
}

void SceneManager::runScenePushLevel(engine::Scene* scene) {
    if (scene == nullptr) return;
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->pushScene(scene);
    }
}

void SceneManager::runScenePopOne() { engine::Director::getInstance()->popScene(); }

void SceneManager::runSceneGameplay(ModelLevel* level) {
    if (level == nullptr) return;
    // A solved puzzle shows its picture, without paying for it again.
    if (level->isGameComplete()) {
        runSceneTopLevel(GameCompleteScene::createScene(level, false));
        return;
    }
    runSceneTopLevel(GameplayScene::createScene(level, false));
}

void SceneManager::runSceneGameCompleteWithReward(ModelLevel* level) {
    if (level == nullptr) return;
    runSceneTopLevel(GameCompleteScene::createScene(level, true));
}

void SceneManager::runSceneGamePause(ModelLevel* level) {
    if (level == nullptr) return;
    runScenePushLevel(GamePauseScene::createScene(level));
}

void SceneManager::runSceneWiki(int step) {
    ModelLevel model;
    model.initForWiki(std::clamp(step, 0, ModelLevel::kWikiLastStep));
    engine::Scene* scene = GameplayScene::createScene(&model, true);
    // Tests the step as passed, not the clamped one: -1 and 0 both show page 0, but -1 opens the
    // tutorial above the current screen while 0 swaps the page already running.
    if (step == -1) {
        runScenePushLevel(scene);
    } else {
        runSceneThisLevel(scene);
    }
}

void SceneManager::runSceneMainMenu() {
    resetSelectorPathStack();
    runSceneTopLevel(MainMenuScene::createScene());
}

void SceneManager::runSceneGameSelector(int type, const std::string& path, int page) {
    // For a pop the given path and page are ignored: a trail of list A page 0 and list B page 2
    // yields A page 0.
    const GameSelectorPathState state = changeSelectorPathState(type, path, page);
    // Also true after a root, replace or push with an empty path; runSceneMainMenu then clears
    // that entry along with the rest of the trail.
    if (state.path.empty()) {
        runSceneMainMenu();
        return;
    }
    runSceneTopLevel(GameSelectorScene::createScene(state.path, state.page));
}

void SceneManager::runSceneRewardDailyBonusScene() { runScenePushLevel(RewardDailyBonusScene::createScene()); }

void SceneManager::runSceneShop(const std::string& action) { runScenePushLevel(ShopScene::createScene(action)); }

void SceneManager::runSceneRewardedVideoPlayer(std::function<void(bool)> done) {
    runScenePushLevel(RewardedVideoPlayerScene::createScene(std::move(done)));
}

void SceneManager::runSceneOptions() { runSceneThisLevel(OptionsScene::createScene()); }

void SceneManager::runSceneOptionsResetAllPuzzles() {
    runSceneThisLevel(OptionsResetAllPuzzlesScene::createScene());
}

void SceneManager::runSceneOptionsAbout() { runSceneThisLevel(OptionsAboutScene::createScene()); }

void SceneManager::relayoutForScreenChange() {
    auto* director = engine::Director::getInstance();
    // A copy, so replaceSceneAt can change the director's stack while the loop walks the old
    // order.
    const std::vector<engine::Scene*> stack = director->getSceneStack();
    // Top first, so that a screen that holds those below it (a video whose
    // reward goes to the screen that started it) keeps them as they are. A
    // rebuilt board keeps its model object, so a pause above it may be
    // rebuilt or kept before it.
    bool keepBelow = false;
    // The test runs before the decrement, so i goes from the last index down to 0 and the unsigned
    // counter never wraps inside the body.
    for (size_t i = stack.size(); i-- > 0;) {
        DummyScene* screen = DummyScene::screenOf(stack[i]);
        if (screen == nullptr) continue;
        // A question asked stays asked: the screen under an open dialog is
        // kept, and both are fitted.
        const auto& children = stack[i]->getChildren();
        const bool dialogOpen = std::any_of(children.begin(), children.end(), [](const engine::Node* child) {
            return dynamic_cast<const morvane::PopupLayer*>(child) != nullptr;
        });
        // Uses keepBelow as the screens above left it, before this one adds its own. With a board,
        // a shop and a video that holds those below, the video may be rebuilt while shop and board
        // are kept.
        const bool kept = keepBelow || dialogOpen;
        // Once set it stays set down to the root. It is read before the replacement, while the old
        // screen is still on the stack.
        keepBelow = keepBelow || screen->holdsScreensBelow();
        // A null result, from a kept screen or from one that returns no new scene, leads to
        // fitting the existing scene below.
        engine::Scene* fresh = kept ? nullptr : screen->rebuildForScreenChange();
        if (fresh != nullptr) {
            director->replaceSceneAt(i, fresh);
            continue;
        }
        for (engine::Node* child : children) DummyScene::fitToScreen(child);
        // A dialog opened later covers the new screen.
        stack[i]->setContentSize(director->getVisibleSize());
    }
}

void SceneManager::resetSelectorPathStack() { selectorPaths_.clear(); }

GameSelectorPathState SceneManager::changeSelectorPathState(int type, const std::string& path, int page) {
    switch (type) {
        case kGameSelectorChangePathTypeRoot:
            selectorPaths_.clear();
            selectorPaths_.push_back({path, page});
            break;
        case kGameSelectorChangePathTypeReplace:
            // back() on an empty vector is undefined, so without a trail a replace does nothing;
            // it does not start one.
            if (!selectorPaths_.empty()) selectorPaths_.back() = {path, page};
            break;
        case kGameSelectorChangePathTypePush:
            selectorPaths_.push_back({path, page});
            break;
        case kGameSelectorChangePathTypePop:
            // Popping the last entry leaves the trail empty, and the path returned below is then
            // empty too.
            if (!selectorPaths_.empty()) selectorPaths_.pop_back();
            break;
        default:
            break;
    }
    return selectorPaths_.empty() ? GameSelectorPathState{} : selectorPaths_.back();
}
