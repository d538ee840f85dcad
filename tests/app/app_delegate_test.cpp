/*
 * Runs the application delegate through launch, background and foreground, and checks what it
 * leaves in process-wide objects such as the director, the search paths, the atlas key, the
 * drive's key prefix and the screen dimensions. Because those outlive a test, the fixture saves
 * the search paths, restores them afterwards and clears any outstanding animation stops on both
 * sides of a test. An injected exit callback records the status instead of ending the process,
 * which lets a refused launch be examined; one death test leaves the callback out. Scene changes
 * are queued, so a test that needs the running scene advances a frame first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/app_delegate.h"
#include "app/dim.h"
#include "app/director_manager.h"
#include "build_settings.h"
#include "engine/nodes/atlas_key.h"
#include "engine/services/file_utils.h"
#include "engine/services/json.h"
#include "lib/drive.h"
#include "managers/sync_manager.h"
#include "scenes/main_menu_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

class AppDelegateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = engine::FileUtils::instance().getSearchPaths();
        // The forced start drops any stop count left in the singleton to zero. The director is
        // then started directly, so the animation runs at the start of a test whatever the manager
        // did.
        DirectorManager::manager()->startAnimation(true);
        director()->startAnimation();
    }
    void TearDown() override {
        DirectorManager::manager()->startAnimation(true);
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }
    // The callback captures this fixture, so the delegate must not outlive the test that made it.
    AppDelegate makeApp() {
        return AppDelegate([this](int status) { exitStatus = status; });
    }
    // Empty until the delegate asks to exit, which keeps "never asked" apart from an exit with
    // status 0.
    std::optional<int> exitStatus;
    std::vector<std::string> savedPaths_;
};

TEST_F(AppDelegateTest, APortraitFrameEndsTheLaunchWithStatusZero) {
    // 800 wide and 1280 high is portrait, which the launch refuses: no scene may be running or
    // even queued afterwards.
    setVisibleSize({800, 1280});
    AppDelegate app = makeApp();
    EXPECT_FALSE(app.launch());
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
}

using AppDelegateDeathTest = AppDelegateTest;

// The statement runs in a child process, and "portrait" is matched against what that child writes
// to stderr. The DeathTest suffix makes GoogleTest run this suite ahead of the ordinary ones.
TEST_F(AppDelegateDeathTest, WithoutAnInjectedExitAPortraitFrameEndsTheProcess) {
    setVisibleSize({640, 960});
    EXPECT_EXIT(AppDelegate().launch(), ::testing::ExitedWithCode(0), "portrait");
}

TEST_F(AppDelegateTest, ALandscapeOrSquareFrameLaunchesTheLoader) {
    // The square size is the boundary case: a launch is refused only when the width is less than
    // the height.
    for (const engine::Size size : {engine::Size(1920, 1080), engine::Size(900, 900)}) {
        // The state a launch sets is overwritten before each pass, so the second size cannot pass
        // on what the first one left. The interval, for example, starts at 0.5 and must come back
        // as 1/60.
        director()->reset();
        setVisibleSize(size);
        director()->setAnimationInterval(0.5f);
        engine::setAtlasContentKey(0, 0, 0, 0);
        morvane::Drive::shared()->setKeyPrefix("");

        AppDelegate app = makeApp();
        app.setRandomSeed(42);
        ASSERT_TRUE(app.launch());
        EXPECT_EQ(exitStatus, std::nullopt);
        EXPECT_EQ(morvane::Drive::shared()->getKeyPrefix(), "uvm:");
        const engine::AtlasKey key = engine::atlasContentKey();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(key[i], build_settings::kAtlasKey[i]);
        EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
        EXPECT_EQ(Dim::getScreenSize(), size);
        EXPECT_NE(director()->getNextScene(), nullptr);
    }
    // Checked after the loop, so it sees the last size only; 1920 x 1080 would give 1.
    EXPECT_FLOAT_EQ(Dim::getFixedScale(), 0.5f);  // 900 x 900 fits only the small set
}

// What the game server changes shows from the main menu, whatever screen
// the report came back on.
TEST_F(AppDelegateTest, AServerThatChangesTheBalanceLeadsToTheMainMenu) {
    setVisibleSize({1280, 800});
    engine::FileUtils::instance().setAssetRoot(TESSARINE_ASSETS_DIR);
    AppDelegate app = makeApp();
    ASSERT_TRUE(app.launch());
    // The launch only queues the loader; one frame makes it the running scene before the answer
    // arrives.
    advanceFrames(1);
    const auto answer = engine::JsonDocument::parse(R"({"newhints":12})");
    // The parsed answer goes straight to the handler, so no request is needed.
    SyncManager::manager()->executeSync_parseRespone(answer.get());
    advanceFrames(1);
    engine::Scene* scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // Guards the front() call below, which is undefined on an empty list.
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<MainMenuScene*>(scene->getChildren().front()), nullptr);
    // The sync manager is a singleton and outlives the local delegate, so its callback is cleared
    // here.
    SyncManager::manager()->setOnPlayerStateChanged(nullptr);
}

// Stops are counted: two background calls bring the count to 2, the first foreground call to 1
// with the animation still stopped, and the second to 0, which starts it again.
TEST_F(AppDelegateTest, BackgroundAndForegroundPairUp) {
    AppDelegate app = makeApp();
    app.applicationDidEnterBackground();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimationRunning());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director()->isAnimationRunning());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimationRunning());
    EXPECT_EQ(DirectorManager::manager()->getStopCount(), 0);
}

TEST_F(AppDelegateTest, DirectorManagerCountsStopsAndHonoursAForcedStart) {
    auto* manager = DirectorManager::manager();
    // A start with nothing outstanding leaves the engine alone, even stopped.
    director()->stopAnimation();
    manager->startAnimation(false);
    EXPECT_FALSE(director()->isAnimationRunning());
    director()->startAnimation();

    manager->stopAnimation();
    manager->stopAnimation();
    manager->stopAnimation();
    EXPECT_EQ(manager->getStopCount(), 3);
    // An unforced start takes back one stop, 3 to 2, and the director stays stopped while the
    // count is above zero.
    manager->startAnimation(false);
    EXPECT_EQ(manager->getStopCount(), 2);
    EXPECT_FALSE(director()->isAnimationRunning());
    // A forced start clears both remaining stops at once and starts the director.
    manager->startAnimation(true);
    EXPECT_EQ(manager->getStopCount(), 0);
    EXPECT_TRUE(director()->isAnimationRunning());
}

// The attributes come from a static method, so this test needs neither the engine fixture nor a
// delegate.
TEST(AppDelegateGlTest, RequestsAFullColourContextWithDepthAndStencil) {
    const GLContextAttributes gl = AppDelegate::glContextAttributes();
    EXPECT_EQ(gl.redBits, 8);
    EXPECT_EQ(gl.greenBits, 8);
    EXPECT_EQ(gl.blueBits, 8);
    EXPECT_EQ(gl.alphaBits, 8);
    EXPECT_EQ(gl.depthBits, 24);
    EXPECT_EQ(gl.stencilBits, 8);
    EXPECT_STREQ(AppDelegate::kWindowTitle, "Tessarine");
}

}  // namespace
