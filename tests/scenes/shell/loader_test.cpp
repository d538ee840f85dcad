#include <gtest/gtest.h>

#include "scenes/loader_scene.h"
#include "tests/scenes/shell/main_menu_probe.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

class LoaderTest : public ShellFixture {};

// 0.5 s of fade-in, 2 s of loading and 0.66 s of fade-out: 190 frames of
// 1/60 s. An action started by another one takes its first step on the next
// frame, so the fade-out begins one frame after the loading ends and the
// main menu takes over on frame 191, 3.18 s after the loader was shown,
// whatever the speed of the machine.
TEST_F(LoaderTest, TheMainMenuFollowsAfterFadeInLoadingAndFadeOutToTheFrame) {
    show(LoaderScene::createScene());
    LoaderScene* loader = runningScreen<LoaderScene>();
    ASSERT_NE(loader, nullptr);
    int frames = 1;
    while (runningScreen<LoaderScene>() == loader && frames < 600) {
        advanceFrames(1);
        ++frames;
    }
    const int actionFrames = static_cast<int>(std::ceil((0.5 + 2.0 + 0.66) * 60.0 - 1e-6));
    EXPECT_EQ(frames, actionFrames + 1);
    EXPECT_TRUE(isMainMenuShown());
    EXPECT_EQ(phone->callsOf("execute").empty(), false);
}

TEST_F(LoaderTest, ThePlayGamesSignInStartsWithTheMainMenu) {
    show(LoaderScene::createScene());
    advance(3.0f);
    for (const BridgeCall& call : phone->callsOf("execute")) EXPECT_NE(call.args[0], "signIn");
    advance(0.3f);
    int signIns = 0;
    for (const BridgeCall& call : phone->callsOf("execute")) signIns += call.args[0] == "signIn";
    EXPECT_EQ(signIns, 1);
}

}  // namespace
