#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "build_settings.h"
#include "engine/services/json.h"
#include "engine/services/native_callbacks.h"
#include "engine/services/platform_bridge.h"
#include "gateways/game_center_gateway.h"
#include "gateways/velbrook_gateway.h"
#include "lib/application.h"
#include "lib/device.h"
#include "lib/phone_side.h"
#include "platform/desktop/desktop_bridge.h"
#include "platform/desktop/desktop_json_lines.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopBridge;

constexpr const char* kApp = "com/morvane/MorvaneLibrary/Application";
constexpr const char* kVelbrook = "com/morvane/Velbrook/Gateway";
constexpr const char* kS_V = "(Ljava/lang/String;)V";
constexpr const char* kS_S = "(Ljava/lang/String;)Ljava/lang/String;";

// Waits for a condition that another thread makes true, a bounded number of
// short sleeps.
template <class F>
bool eventually(F condition) {
    // The limit is 500 sleeps of 10 ms, so at least 5 seconds pass before a wait fails. A
    // condition that is already true costs no sleep.
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look covers a change made during the final sleep.
    return condition();
}

// Gives each test its own bridge and an empty folder. The bridge is not installed here, so tests
// that go through the gateways have to install it themselves.
class DesktopBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("desktop-bridge-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left files behind, and old JSON lines would upset the
        // counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
        bridge = std::make_shared<DesktopBridge>(folder.string());
        // Replaces the real launcher, so no browser opens during the tests. Returning true tells
        // the bridge that the launch worked.
        bridge->setUrlLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        bridge->setRewardedVideoDuration(std::chrono::milliseconds(20));
    }
    void TearDown() override {
        // The global registration goes first, so gateways no longer reach this bridge when it is
        // released and its folder is removed.
        engine::PlatformBridge::install(nullptr);
        bridge.reset();
        fs::remove_all(folder);
    }
    // A missing file gives an empty list. A line that does not parse records a failure but still
    // adds its null entry, so indexes keep matching the lines of the file.
    std::vector<std::shared_ptr<engine::JsonDocument>> jsonLines(const char* name) const {
        std::ifstream in(folder / name);
        std::vector<std::shared_ptr<engine::JsonDocument>> docs;
        for (std::string line; std::getline(in, line);) {
            docs.push_back(engine::JsonDocument::parse(line));
            EXPECT_TRUE(docs.back()) << line;
        }
        return docs;
    }

    fs::path folder;
    std::shared_ptr<DesktopBridge> bridge;
    std::vector<std::vector<std::string>> launched;
};

// Only http and https pass, compared without regard to case, and the scheme must match as a whole,
// so "httpx" is refused. The address stays a single argument even with spaces and semicolons in
// it, and "--help" cannot reach the launcher as an option.
TEST_F(DesktopBridgeTest, OnlyWebAddressesReachTheBrowserAsOneArgument) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/a b;rm -rf ~", true},
        {"http://127.0.0.1:8765/appts/howtoplayMore?lang=en&uver=1.0", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"--help", false},
        {"httpx://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        launched.clear();
        // The call succeeds even for a refused address: the result says that the method was
        // reached, not that a browser opened.
        EXPECT_TRUE(bridge->callStaticVoid(kApp, "openURL", kS_V, {c.url})) << c.url;
        if (c.opened) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
    // The bridge's own record holds the three accepted addresses of the nine and none of the
    // refused ones.
    EXPECT_EQ(bridge->openedUrls().size(), 3u);
}

TEST_F(DesktopBridgeTest, SpawnedProgramsGetTheirArgumentsWithoutAShell) {
    // A shell would split this at ";" and run a second command.
    const fs::path odd = folder / "one;touch two";
    ASSERT_TRUE(DesktopBridge::spawnProgram({"touch", odd.string()}));
    // The program runs on its own after spawnProgram returns, so the file may appear a little
    // later.
    EXPECT_TRUE(eventually([&] { return fs::exists(odd); }));
    // A shell would have run "touch two", leaving the file in the test folder or in the current
    // directory, so both are checked.
    EXPECT_FALSE(fs::exists(folder / "two"));
    EXPECT_FALSE(fs::exists("two"));
    // A program that cannot be started is reported to the caller right away, and so is an empty
    // argument list, which names no program.
    EXPECT_FALSE(DesktopBridge::spawnProgram({"no-such-program-here-4711"}));
    EXPECT_FALSE(DesktopBridge::spawnProgram({}));
}

// Notices leave in the order they came, and taking one removes it. "First" goes alone, the plural
// call then drains "Second" and "Third" together, and nothing is left after that.
TEST_F(DesktopBridgeTest, NoticesAreLoggedAndQueuedForTheHost) {
    bridge->callStaticVoid(kApp, "showMessage", kS_V, {"First"});
    bridge->callStaticVoid(kApp, "showMessage", kS_V, {"Second"});
    EXPECT_EQ(bridge->takePendingNotice(), "First");
    bridge->callStaticVoid(kApp, "showMessage", kS_V, {"Third"});
    EXPECT_EQ(bridge->takePendingNotices(), (std::vector<std::string>{"Second", "Third"}));
    EXPECT_EQ(bridge->takePendingNotice(), std::nullopt);
}

TEST_F(DesktopBridgeTest, GatewaysReadTheBuildSettingsThroughTheBridge) {
    engine::PlatformBridge::install(bridge);
    EXPECT_EQ(morvane::Application::shared()->getApplicationBundleId(), build_settings::kBundleId);
    EXPECT_EQ(morvane::Application::shared()->getApplicationVersion(), build_settings::kVersion);
    // An unknown attribute is an empty text, the same answer that a Java null gives on the phone.
    EXPECT_EQ(morvane::Device::shared()->getDeviceAttrByKey("Other"), "");
}

TEST_F(DesktopBridgeTest, SharesAreWrittenAsEscapedJsonLines) {
    engine::PlatformBridge::install(bridge);
    // Mixes characters that JSON must escape, including a raw newline that would otherwise split
    // the record over two lines, with Cyrillic text. The space after \x07 also ends the hex
    // escape.
    const std::string tricky = "quote \" backslash \\ newline \n tab \t bell \x07 кириллица";
    morvane::Application::shared();  // the share gateway talks to the application class
    bridge->callStaticVoid(kApp, "universalShareLink", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           {tricky, "https://store.example/x?id=1", "/tmp/shot.png"});
    bridge->callStaticVoid(kApp, "universalShareLink", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           {"plain", "", ""});
    const auto lines = jsonLines("shared.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // A line that failed to parse is a null entry, which must not be dereferenced below.
    ASSERT_TRUE(lines[0]);
    EXPECT_EQ(lines[0]->getString("text"), tricky);
    EXPECT_EQ(lines[0]->getString("link"), "https://store.example/x?id=1");
    EXPECT_EQ(lines[0]->getString("image"), "/tmp/shot.png");
    EXPECT_EQ(lines[1]->getString("text"), "plain");
}

// The records are checked in call order, and numbers are stored as text: the value 42 is read back
// as "42" and the score 1234 as "1234".
TEST_F(DesktopBridgeTest, AnalyticsAndPlayGamesAreRecorded) {
    engine::PlatformBridge::install(bridge);
    VelbrookGateway::gateway()->logAppView("MainMenu");
    VelbrookGateway::gateway()->logEvent("Game", "Complete", "10x10", 42);
    EXPECT_TRUE(GameCenterGateway::gateway()->setLeaderboardScores("LB1", 1234));
    EXPECT_TRUE(GameCenterGateway::gateway()->isAuthorized());

    const auto analytics = jsonLines("analytics.jsonl");
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0]->getString("kind"), "view");
    EXPECT_EQ(analytics[0]->getString("name"), "MainMenu");
    EXPECT_EQ(analytics[1]->getString("kind"), "event");
    EXPECT_EQ(analytics[1]->getString("category"), "Game");
    EXPECT_EQ(analytics[1]->getString("action"), "Complete");
    EXPECT_EQ(analytics[1]->getString("label"), "10x10");
    EXPECT_EQ(analytics[1]->getString("value"), "42");

    const auto games = jsonLines("play-games.jsonl");
    // Queries are recorded as well as commands, so the isAuthorized call adds a second line.
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]->getString("command"), "setLeaderboardScores");
    EXPECT_EQ(games[0]->getString("arg1"), "LB1");
    EXPECT_EQ(games[0]->getString("arg2"), "1234");
    EXPECT_EQ(games[1]->getString("command"), "isAuthorized");
}

// The id is 32 lower-case hex digits and belongs to the folder. A second bridge on the same folder
// reads the same id back, while one on another folder makes its own.
TEST_F(DesktopBridgeTest, DeviceIdIsMadeOnceAndKeptForTheFolder) {
    const std::string id = bridge->deviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(bridge->deviceId(), id);

    // This bridge keeps nothing in memory from the first one, so an equal id must have come from
    // the folder.
    DesktopBridge again(folder.string());
    EXPECT_EQ(again.callStaticString("com/morvane/MorvaneLibrary/Device", "getDeviceAttrByKey", kS_S, {"DeviceId"}),
              id);

    const fs::path other = folder / "elsewhere";
    fs::create_directories(other);
    DesktopBridge elsewhere(other.string());
    EXPECT_NE(elsewhere.deviceId(), id);
}

TEST_F(DesktopBridgeTest, SimulatedVideoReportsItsEndFromAnotherThread) {
    engine::PlatformBridge::install(bridge);
    auto* gateway = VelbrookGateway::gateway();
    // Clears a watched flag left by an earlier test, which would otherwise end the wait below
    // before this video has finished.
    gateway->rewardedVideo_isUserSuccessfullyWatchedVideo();

    EXPECT_TRUE(gateway->rewardedVideo_isReady());
    ASSERT_TRUE(gateway->rewardedVideo_play());
    // Reading the flag consumes it, so the poll that sees true has also used the result up.
    EXPECT_TRUE(eventually([&] { return gateway->rewardedVideo_isUserSuccessfullyWatchedVideo(); }));

    // Which thread reports: a handler of our own stands in for the gateway's.
    std::atomic<bool> called{false};
    std::thread::id reporter;
    engine::registerNativeCallback(VelbrookGateway::kCompletedCallback, [&] {
        // The thread id is written before the atomic flag. Once the test has seen the flag set, it
        // can read the id without a lock.
        reporter = std::this_thread::get_id();
        called = true;
    });
    ASSERT_EQ(bridge->callStaticString(kVelbrook, "rewardedVideoDoAction", kS_S, {"play"}), "1");
    EXPECT_TRUE(eventually([&] { return called.load(); }));
    // Ends the bridge's background work while the handler's captured locals still exist.
    bridge->shutdown();
    EXPECT_NE(reporter, std::this_thread::get_id());
    // The handler above refers to locals of this test, so it must not stay registered once the
    // test returns.
    VelbrookGateway::registerNativeCallbacks();
}

// Plays one video after another, waiting for each report before starting the next. The waits
// accept more reports than videos played, and the exact comparison after shutdown catches a report
// sent twice.
TEST_F(DesktopBridgeTest, EveryPlayReportsOnce) {
    std::atomic<int> reports{0};
    engine::registerNativeCallback(VelbrookGateway::kCompletedCallback, [&] { ++reports; });
    for (int played = 1; played <= 3; ++played) {
        ASSERT_EQ(bridge->callStaticString(kVelbrook, "rewardedVideoDoAction", kS_S, {"play"}), "1");
        EXPECT_TRUE(eventually([&] { return reports.load() >= played; }));
    }
    bridge->shutdown();
    EXPECT_EQ(reports.load(), 3);
    VelbrookGateway::registerNativeCallbacks();
}

// With the frame clock on, time passes only through advanceVideos, so the result does not depend
// on how fast the test runs. The report comes during that call, which is why a plain int is enough
// here.
TEST_F(DesktopBridgeTest, OnTheFrameClockAVideoEndsAfterItsDurationOfFrames) {
    int reports = 0;
    engine::registerNativeCallback(VelbrookGateway::kCompletedCallback, [&] { ++reports; });
    bridge->setRewardedVideoOnFrameClock(true);
    bridge->setRewardedVideoDuration(std::chrono::milliseconds(500));
    ASSERT_EQ(bridge->callStaticString(kVelbrook, "rewardedVideoDoAction", kS_S, {"play"}), "1");
    // 29 frames at 60 per second make about 483 ms, still short of the 500 ms duration.
    for (int frame = 0; frame < 29; ++frame) bridge->advanceVideos(1.0f / 60.0f);
    EXPECT_EQ(reports, 0);
    bridge->advanceVideos(1.0f / 60.0f);
    // The 30th frame lands on 500 ms, where rounding of 1/60 could fall on either side, so one
    // more frame settles it.
    bridge->advanceVideos(1.0f / 60.0f);
    EXPECT_EQ(reports, 1);
    // A long jump after the end must not make the finished video report again.
    bridge->advanceVideos(5.0f);
    EXPECT_EQ(reports, 1);
    VelbrookGateway::registerNativeCallbacks();
}

TEST_F(DesktopBridgeTest, VideosCanBeSwitchedOffAndAreCancelledOnShutdown) {
    bridge->setRewardedVideoSimulation(false);
    EXPECT_EQ(bridge->callStaticString(kVelbrook, "rewardedVideoDoAction", kS_S, {"is-ready"}), "0");
    // With the simulation off, play is refused with "0". This is still an answer, unlike the
    // nullopt of a call that cannot be made.
    EXPECT_EQ(bridge->callStaticString(kVelbrook, "rewardedVideoDoAction", kS_S, {"play"}), "0");

    std::atomic<int> reports{0};
    engine::registerNativeCallback(VelbrookGateway::kCompletedCallback, [&] { ++reports; });
    bridge->setRewardedVideoSimulation(true);
    // An hour cannot pass during the test, so shutdown has to interrupt the wait rather than sit
    // it out.
    bridge->setRewardedVideoDuration(std::chrono::hours(1));
    EXPECT_EQ(bridge->callStaticString(kVelbrook, "rewardedVideoDoAction", kS_S, {"play"}), "1");
    bridge->shutdown();  // returns at once, without a report
    EXPECT_EQ(reports.load(), 0);
    VelbrookGateway::registerNativeCallbacks();
}

// Covers two kinds of failure: calls whose signature, argument count or class does not fit, and a
// bridge that is switched to unreachable. In both the caller gets no answer, and each gateway
// falls back to its own default.
TEST_F(DesktopBridgeTest, UnreachableOrUnknownMethodsGiveTheGatewaysTheirDefaults) {
    engine::PlatformBridge::install(bridge);
    EXPECT_EQ(bridge->callStaticString(kApp, "getApplicationBundleId", "()V", {}), std::nullopt);
    EXPECT_FALSE(bridge->callStaticVoid(kApp, "openURL", "(Ljava/lang/String;)Ljava/lang/String;", {"https://a"}));
    EXPECT_FALSE(bridge->callStaticVoid(kApp, "openURL", kS_V, {}));
    EXPECT_FALSE(bridge->callStaticVoid("com/other/Class", "openURL", kS_V, {"https://a"}));

    bridge->setReachable(false);
    EXPECT_FALSE(bridge->isReachable());
    // "x" is the gateway's default and not a build setting, which shows that the bridge gave no
    // answer.
    EXPECT_EQ(morvane::Application::shared()->getApplicationBundleId(), "x");
    EXPECT_EQ(morvane::Device::shared()->getDeviceId(), "");
    EXPECT_FALSE(GameCenterGateway::gateway()->isAuthorized());
    EXPECT_FALSE(VelbrookGateway::gateway()->rewardedVideo_isReady());
    morvane::Application::shared()->openURL("https://example.org");
    morvane::Application::shared()->showMessage("hidden");
    VelbrookGateway::gateway()->logAppView("Nowhere");
    // None of the calls made while unreachable may leave a trace: no launch, no queued notice, and
    // no analytics or device id file.
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(bridge->takePendingNotice(), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "analytics.jsonl"));
    EXPECT_FALSE(fs::exists(folder / "device-id"));
}

// The stand-in answers what the gateways call, as lib/phone_side.h names it,
// and a call with a wrong number of texts finds nothing, as on the phone.
TEST_F(DesktopBridgeTest, AnswersEveryMethodThePhoneSideNames) {
    for (const phone_side::Method& m : phone_side::kMethods) {
        SCOPED_TRACE(std::string(m.className) + "." + m.name);
        // The parentheses choose the constructor that takes a count and a value, so a method with
        // three arguments gets three texts "x".
        const std::vector<std::string> args(m.arguments, "x");
        std::vector<std::string> tooMany = args;
        tooMany.push_back("x");
        if (m.returnsText) {
            // Only the presence of an answer is checked. Its content for the meaningless argument
            // "x" does not matter.
            EXPECT_TRUE(bridge->callStaticString(m.className, m.name, m.signature, args).has_value());
            EXPECT_FALSE(bridge->callStaticString(m.className, m.name, m.signature, tooMany).has_value());
        } else {
            EXPECT_TRUE(bridge->callStaticVoid(m.className, m.name, m.signature, args));
            EXPECT_FALSE(bridge->callStaticVoid(m.className, m.name, m.signature, tooMany));
        }
    }
}

}  // namespace
