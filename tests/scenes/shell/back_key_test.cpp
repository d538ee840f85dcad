// The keypad back key on the screens pushed over another one (shop, video
// player, daily bonus): it closes them exactly when their close button is
// there, and a video left early pays nothing.

#include <gtest/gtest.h>

#include <functional>

#include "managers/rewards_manager.h"
#include "scenes/reward_daily_bonus_scene.h"
#include "scenes/rewarded_video_player_scene.h"
#include "scenes/shop_scene.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

// Starts each test with a bare launcher as the running scene, so a stack depth of 1 with the
// launcher on show means that the pushed screen has closed.
class PushedBackKeyTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        launcher = showScreen<BareScreen>(BareScreen::createScene());
        ASSERT_NE(launcher, nullptr);
        UserVarsManager::manager()->setHintsCount(10);
    }
    BareScreen* launcher = nullptr;
};

TEST_F(PushedBackKeyTest, ClosesWhenTheCloseButtonIsThereAndOnlyThen) {
    std::vector<bool> videoResults;
    struct Case {
        const char* name;
        std::function<void()> open;
        float wait;  // seconds before the key
        bool closes;
        // Leaving by the key reports false once, while popping the scene from code, as the refused
        // cases do, reports nothing.
        std::vector<bool> reported;  // what the video player told its opener
    };
    // Order matters: the last case marks today's reward as gained, after which the case before it
    // would find nothing due. Both video waits are derived from the screen's own delay, one second
    // before it and half a second after it, so they follow when it changes.
    const Case cases[] = {
        {"the shop", [] { SceneManager::manager()->runSceneShop(""); }, 0.0f, true, {}},
        {"a video still before its close button", [&] {
             SceneManager::manager()->runSceneRewardedVideoPlayer([&](bool watched) { videoResults.push_back(watched); });
         }, RewardedVideoPlayerScene::kCloseButtonDelaySeconds - 1.0f, false, {}},
        {"a video once its close button shows", [&] {
             SceneManager::manager()->runSceneRewardedVideoPlayer([&](bool watched) { videoResults.push_back(watched); });
         }, RewardedVideoPlayerScene::kCloseButtonDelaySeconds + 0.5f, true, {false}},
        {"the daily bonus with today's reward still due",
         [] { SceneManager::manager()->runSceneRewardDailyBonusScene(); }, 1.0f, false, {}},
        {"the daily bonus already collected today", [] {
             RewardsManager::manager()->dailyReward_fixUserGainRewardToday();
             SceneManager::manager()->runSceneRewardDailyBonusScene();
         }, 0.0f, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The video callbacks write to this vector by reference, so it is emptied to compare each
        // case with its own reports.
        videoResults.clear();
        c.open();
        advanceFrames(1);
        if (c.wait > 0) advance(c.wait);
        engine::Scene* pushed = director()->getRunningScene();
        ASSERT_NE(runningScreen<BareScreen>(), launcher);
        // Read after the screen has opened, so only what leaving it changes is measured.
        const int stars = UserVarsManager::manager()->getHintsCount();

        // The return value tells whether the key was handled, and must agree with the close
        // button.
        EXPECT_EQ(director()->dispatchKeyBack(), c.closes);
        advanceFrames(1);
        if (c.closes) {
            EXPECT_EQ(runningScreen<BareScreen>(), launcher);
            EXPECT_EQ(director()->getSceneStackDepth(), 1u);
        } else {
            EXPECT_EQ(director()->getRunningScene(), pushed);
            // The key left the screen open, so it is popped here to give the next case the
            // launcher again.
            SceneManager::manager()->runScenePopOne();
            advanceFrames(1);
        }
        // Leaves time for a late reward or a late report to arrive before both are checked.
        advance(2.0f);
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), stars) << "leaving pays nothing";
        EXPECT_EQ(videoResults, c.reported);
    }
}

}  // namespace
