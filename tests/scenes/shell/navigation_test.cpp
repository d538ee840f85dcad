/*
 * Checks how each kind of scene change treats the director's stack: a top-level change empties it,
 * a this-level change swaps the running scene, and a push adds one. Changes are requested through
 * SceneManager and looked at after advancing frames. The list path stack is kept apart from the
 * scene stack and must outlive changes of scene.
 */
#include <gtest/gtest.h>

#include "engine/base/ref.h"
#include "scenes/options_scene.h"
#include "scenes/rewarded_video_player_scene.h"
#include "scenes/shop_scene.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

class NavigationTest : public ShellFixture {
protected:
    SceneManager* scenes() const { return SceneManager::manager(); }
};

TEST_F(NavigationTest, ATopLevelChangeDiscardsEveryPushedScene) {
    // Weak references do not keep the scenes alive, so their expiry proves that the scenes were
    // destroyed and not merely taken off the stack.
    engine::WeakRef<engine::Scene> root(show(BareScreen::createScene()));
    engine::WeakRef<engine::Scene> pushed(BareScreen::createScene());
    scenes()->runScenePushLevel(pushed.get());
    advanceFrames(1);
    ASSERT_EQ(director()->getSceneStackDepth(), 2u);
    scenes()->runSceneTopLevel(BareScreen::createScene());
    advanceFrames(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_TRUE(root.expired());
    EXPECT_TRUE(pushed.expired());
}

TEST_F(NavigationTest, ThisLevelReplacesOnlyTheRunningScene) {
    engine::WeakRef<engine::Scene> root(show(BareScreen::createScene()));
    scenes()->runScenePushLevel(BareScreen::createScene());
    advanceFrames(1);
    scenes()->runSceneThisLevel(BareScreen::createScene());
    advanceFrames(1);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    scenes()->runScenePopOne();
    advanceFrames(1);
    // Popping uncovers the original root, so the replacement touched only the upper scene.
    EXPECT_EQ(director()->getRunningScene(), root.get());
}

TEST_F(NavigationTest, ShopAndVideoPlayerArePushedOptionsReplace) {
    engine::Scene* root = show(BareScreen::createScene());
    scenes()->runSceneShop("");
    advanceFrames(1);
    EXPECT_NE(runningScreen<ShopScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    scenes()->runSceneRewardedVideoPlayer([](bool) {});
    advanceFrames(1);
    EXPECT_NE(runningScreen<RewardedVideoPlayerScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 3u);
    // Two pops within the same frame must both count, taking the depth from 3 to 1.
    scenes()->runScenePopOne();
    scenes()->runScenePopOne();
    advanceFrames(1);
    EXPECT_EQ(director()->getRunningScene(), root);

    scenes()->runSceneOptions();
    advanceFrames(1);
    EXPECT_NE(runningScreen<OptionsScene>(), nullptr);
    // The depth stays 1 because the options take the place of the root instead of covering it.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(NavigationTest, ThePathStackSurvivesScreensThatAreNotLists) {
    scenes()->changeSelectorPathState(kGameSelectorChangePathTypeRoot, "offline", 0);
    scenes()->changeSelectorPathState(kGameSelectorChangePathTypePush, "packs/p", 1);
    show(BareScreen::createScene());
    scenes()->runSceneShop("");
    advanceFrames(1);
    scenes()->runSceneTopLevel(BareScreen::createScene());
    advanceFrames(1);
    ASSERT_EQ(scenes()->selectorPathStack().size(), 2u);
    // Keep changes nothing and returns the top entry, so the empty path and page 0 passed here are
    // ignored.
    const GameSelectorPathState top = scenes()->changeSelectorPathState(kGameSelectorChangePathTypeKeep, "", 0);
    EXPECT_EQ(top.path, "packs/p");
    EXPECT_EQ(top.page, 1);
}

}  // namespace
