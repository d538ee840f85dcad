/*
 * Checks the analytics calls of VelbrookGateway, its rewarded video steps and its watched flag.
 * Requests go out over the recorded bridge, while completion and failure come back through
 * exported Java_ functions or named native callbacks, which act on the same flag. Reading the flag
 * also clears it, so the order of reads matters throughout.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/services/native_callbacks.h"
#include "gateways/velbrook_gateway.h"
#include "tests/support/recording_bridge.h"

namespace {

constexpr const char* kClass = "com/morvane/Velbrook/Gateway";

class VelbrookGatewayTest : public BridgeFixture {
protected:
    void SetUp() override {
        // This override hides the fixture's own SetUp, which therefore has to be called by hand.
        BridgeFixture::SetUp();
        gateway = VelbrookGateway::gateway();
        // Called for its side effect: the read clears whatever an earlier test left in the flag.
        gateway->rewardedVideo_isUserSuccessfullyWatchedVideo();  // starts unwatched
    }
    // Keeps just the action names of video calls, in order, so that rows can be compared without
    // class names or signatures.
    std::vector<std::string> videoActions() const {
        std::vector<std::string> actions;
        for (const BridgeCall& call : bridge->calls)
            if (call.method == "rewardedVideoDoAction") actions.push_back(call.args.at(0));
        return actions;
    }
    VelbrookGateway* gateway = nullptr;
};

TEST_F(VelbrookGatewayTest, ViewsAndEventsReachTheAnalyticsClass) {
    gateway->startSession();
    gateway->logEvent("Shop", "Open", "");
    gateway->logEvent("Game", "Complete", "15x15", 5000000000LL);
    ASSERT_EQ(bridge->calls.size(), 3u);
    EXPECT_EQ(bridge->calls[0].className, kClass);
    EXPECT_EQ(bridge->calls[0].method, "logAppView");
    EXPECT_EQ(bridge->calls[0].signature, "(Ljava/lang/String;)V");
    // Starting a session is reported as a view named "AppLaunched", not as an event.
    EXPECT_EQ(bridge->calls[0].args, std::vector<std::string>{"AppLaunched"});
    EXPECT_EQ(bridge->calls[1].method, "logEvent");
    EXPECT_EQ(bridge->calls[1].signature,
              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // The value left out of the call is sent as "0", since the signature has four strings.
    EXPECT_EQ(bridge->calls[1].args, (std::vector<std::string>{"Shop", "Open", "", "0"}));
    // Numbers travel as decimal text, and this one is too large for 32 bits.
    EXPECT_EQ(bridge->calls[2].args, (std::vector<std::string>{"Game", "Complete", "15x15", "5000000000"}));
}

TEST_F(VelbrookGatewayTest, ReadinessAndPlayFollowTheAnswers) {
    struct Case {
        const char* readyAnswer;  // null: unreachable
        const char* playAnswer;
        bool ready;
        bool played;
        std::vector<std::string> actions;
    };
    // Each row asks isReady and then play, and play asks "is-ready" again by itself, which
    // explains the two entries. "play" is sent after a ready answer of "1" alone. In the second
    // row it is sent but answered "0", so the result is false.
    const Case cases[] = {
        {"1", "1", true, true, {"is-ready", "is-ready", "play"}},
        {"1", "0", true, false, {"is-ready", "is-ready", "play"}},
        {"0", "1", false, false, {"is-ready", "is-ready"}},
        {"", "1", false, false, {"is-ready", "is-ready"}},
        {nullptr, "1", false, false, {}},
    };
    for (const Case& c : cases) {
        bridge->calls.clear();
        bridge->reachable = c.readyAnswer != nullptr;
        // The null row keeps the previous row's answer in place; the reachable flag is what makes
        // it fail.
        if (c.readyAnswer) bridge->answers["rewardedVideoDoAction:is-ready"] = c.readyAnswer;
        bridge->answers["rewardedVideoDoAction:play"] = c.playAnswer;
        EXPECT_EQ(gateway->rewardedVideo_isReady(), c.ready);
        EXPECT_EQ(gateway->rewardedVideo_play(), c.played);
        EXPECT_EQ(videoActions(), c.actions);
    }
}

TEST_F(VelbrookGatewayTest, WatchedFlagIsTakenOnceAndClearedByAFailure) {
    EXPECT_FALSE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
    // The function that Java would reach by its JNI name is called here directly, so no Java
    // machine is needed.
    Java_com_morvane_Velbrook_AdRewardedVideo_didCompleteRewardedVideo();
    EXPECT_TRUE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
    // The read above took the flag, so one completed view is reported once.
    EXPECT_FALSE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());

    Java_com_morvane_Velbrook_AdRewardedVideo_didCompleteRewardedVideo();
    // A failure wipes out a completion that nobody has read yet.
    Java_com_morvane_Velbrook_AdRewardedVideo_didFailedRewardedVideo();
    EXPECT_FALSE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
}

TEST_F(VelbrookGatewayTest, NativeCallbacksFromAnotherThreadSetTheFlag) {
    // A true result shows that the gateway has a handler registered under this name.
    std::thread phoneSide([] { EXPECT_TRUE(engine::invokeNativeCallback(VelbrookGateway::kCompletedCallback)); });
    // Joining makes sure the handler has finished before the flag is read.
    phoneSide.join();
    EXPECT_TRUE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());

    // Both callbacks run on one thread to fix their order; on two threads the completion could
    // come last and leave the flag set.
    std::thread completeThenFail([] {
        engine::invokeNativeCallback(VelbrookGateway::kCompletedCallback);
        engine::invokeNativeCallback(VelbrookGateway::kFailedCallback);
    });
    completeThenFail.join();
    EXPECT_FALSE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
}

}  // namespace
