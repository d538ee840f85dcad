/*
 * Checks how static calls reach the installed PlatformBridge and how named native callbacks run. A
 * recording bridge notes each call it gets, so a test can compare what callString and callVoid
 * passed on with what came back. The installed bridge is process-wide state, so the fixture takes
 * it out after each test. The callback tests also share a registry, and they unregister the
 * handlers they add before their locals go away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/services/native_callbacks.h"
#include "engine/services/platform_bridge.h"

using engine::PlatformBridge;

namespace {

// Answers only the application class, the way a phone without Play Games
// would leave the other classes unreachable.
class RecordingBridge : public PlatformBridge {
public:
    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<std::string>& args) override {
        // Recording comes before the class check, so a call to an unreachable class is still
        // counted.
        calls.push_back(className + "." + method + signature);
        if (className != "com/morvane/MorvaneLibrary/Application") return std::nullopt;
        // An unknown method on the reachable class gives the same nullopt as an unreachable class.
        return method == "getApplicationVersion" ? std::optional<std::string>("1.0.0") : std::nullopt;
    }
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override {
        calls.push_back(className + "." + method + signature);
        // String calls leave lastArgs alone, so it holds the arguments of the latest void call.
        lastArgs = args;
        return className == "com/morvane/MorvaneLibrary/Application";
    }
    std::vector<std::string> calls;
    std::vector<std::string> lastArgs;
};

class PlatformBridgeTest : public ::testing::Test {
protected:
    // A bridge left installed would break the test that expects current() to be null.
    void TearDown() override { PlatformBridge::install(nullptr); }
};

TEST_F(PlatformBridgeTest, NothingInstalledMeansUnreachable) {
    EXPECT_EQ(PlatformBridge::current(), nullptr);
    EXPECT_EQ(PlatformBridge::callString("com/morvane/MorvaneLibrary/Application", "getApplicationVersion",
                                         "()Ljava/lang/String;"),
              std::nullopt);
    EXPECT_FALSE(PlatformBridge::callVoid("com/morvane/MorvaneLibrary/Application", "openURL",
                                          "(Ljava/lang/String;)V", {"https://example.org"}));
}

TEST_F(PlatformBridgeTest, CallsReachTheInstalledBridge) {
    // The test keeps its own reference so that it can read the records after the calls.
    auto bridge = std::make_shared<RecordingBridge>();
    PlatformBridge::install(bridge);
    EXPECT_EQ(PlatformBridge::current(), bridge);
    EXPECT_EQ(PlatformBridge::callString("com/morvane/MorvaneLibrary/Application", "getApplicationVersion",
                                         "()Ljava/lang/String;"),
              "1.0.0");
    EXPECT_EQ(PlatformBridge::callString("com/morvane/GameCenter/Gateway", "execute",
                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                         {"isAuthorized", "", ""}),
              std::nullopt);
    EXPECT_TRUE(PlatformBridge::callVoid("com/morvane/MorvaneLibrary/Application", "showMessage",
                                         "(Ljava/lang/String;)V", {"hello"}));
    EXPECT_EQ(bridge->lastArgs, std::vector<std::string>{"hello"});
    // Two string calls and one void call make three, including the GameCenter one that got no
    // answer.
    EXPECT_EQ(bridge->calls.size(), 3u);
}

TEST(NativeCallbacks, HandlersRunByNameFromAnyThread) {
    std::atomic<int> completed{0};
    // The handler holds a reference to a local, so it must be unregistered before the test
    // returns. The counter is atomic because four threads run the handler.
    engine::registerNativeCallback("didCompleteRewardedVideo", [&] { completed.fetch_add(1); });
    EXPECT_FALSE(engine::invokeNativeCallback("didFailedRewardedVideo"));

    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] {
            for (int j = 0; j < 100; ++j) engine::invokeNativeCallback("didCompleteRewardedVideo");
        });
    // Joining first makes the count final: 4 threads times 100 calls is 400.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(completed.load(), 400);

    engine::unregisterNativeCallback("didCompleteRewardedVideo");
    EXPECT_FALSE(engine::invokeNativeCallback("didCompleteRewardedVideo"));
    // An unchanged count shows that the removed handler did not run, beyond the false result.
    EXPECT_EQ(completed.load(), 400);
}

TEST(NativeCallbacks, AHandlerMayRegisterAnother) {
    int second = 0;
    // The outer handler changes the registry while it is being invoked. Holding a non-recursive
    // lock during the handler call would deadlock here.
    engine::registerNativeCallback("first", [&] { engine::registerNativeCallback("second", [&] { ++second; }); });
    EXPECT_TRUE(engine::invokeNativeCallback("first"));
    EXPECT_TRUE(engine::invokeNativeCallback("second"));
    EXPECT_EQ(second, 1);
    engine::unregisterNativeCallback("first");
    engine::unregisterNativeCallback("second");
}

}  // namespace
