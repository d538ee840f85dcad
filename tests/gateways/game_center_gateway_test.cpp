/*
 * Checks the commands that the game centre and share gateways send over the bridge, and the id
 * table in GameCenterConfig. GameCenterGateway sends its commands through a single "execute"
 * method as a name and two texts, and counts the reply "YES" as success. SimpleShareGateway makes
 * one void call with three texts. The fixture's bridge records the calls and supplies the replies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "gateways/game_center_config.h"
#include "gateways/game_center_gateway.h"
#include "gateways/simple_share_gateway.h"
#include "tests/support/recording_bridge.h"

namespace {

// JNI notation for three String arguments and a String result.
constexpr const char* kExecute = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

using GameCenterGatewayTest = BridgeFixture;

TEST_F(GameCenterGatewayTest, CommandsGoThroughExecuteWithTwoArguments) {
    auto* gc = GameCenterGateway::gateway();
    gc->authorize();
    gc->showDashboardLeaderboards();
    gc->showDashboardAchievements();
    ASSERT_EQ(bridge->calls.size(), 3u);
    EXPECT_EQ(bridge->calls[0].className, "com/morvane/GameCenter/Gateway");
    EXPECT_EQ(bridge->calls[0].method, "execute");
    EXPECT_EQ(bridge->calls[0].signature, kExecute);
    // authorize sends "signIn" rather than its own name. Unused arguments go as empty strings,
    // because the signature needs three.
    EXPECT_EQ(bridge->calls[0].args, (std::vector<std::string>{"signIn", "", ""}));
    EXPECT_EQ(bridge->calls[1].args[0], "showDashboardLeaderboards");
    EXPECT_EQ(bridge->calls[2].args[0], "showDashboardAchievements");
}

TEST_F(GameCenterGatewayTest, OnlyYesMeansYes) {
    auto* gc = GameCenterGateway::gateway();
    // The reply is matched exactly, so lower case "yes" and "1" count as no.
    for (const char* answer : {"NO", "1", "yes", ""}) {
        bridge->answers["execute"] = answer;
        EXPECT_FALSE(gc->isAuthorized()) << answer;
    }
    bridge->answers["execute"] = "YES";
    EXPECT_TRUE(gc->isAuthorized());
    // The scripted "YES" is still in place, so the false below comes from the bridge being
    // unreachable.
    bridge->reachable = false;
    EXPECT_FALSE(gc->isAuthorized());
    // A missing answer becomes empty text, which is not "YES" and therefore reads as no.
    EXPECT_EQ(gc->JavaExec("isAuthorized"), "");
}

TEST_F(GameCenterGatewayTest, ScoresAndAchievementsSendTheirCommands) {
    // With "YES" scripted for the whole table, a false result must come from the gateway's own
    // argument checks.
    bridge->answers["execute"] = "YES";
    auto* gc = GameCenterGateway::gateway();
    struct Case {
        std::function<bool()> call;
        bool result;
        std::vector<std::string> sent;  // empty: nothing sent
    };
    // An increase whose first number reaches the second is sent as an unlock: 1 of 1 and 7 of 1
    // both are. 5 of 10 is sent as an increase carrying "5", without the 10. Zero, negative counts
    // and empty ids send nothing. The score 5000000000 does not fit in 32 bits and must arrive
    // uncut.
    const Case cases[] = {
        {[&] { return gc->setLeaderboardScores("", 10); }, false, {}},
        {[&] { return gc->setLeaderboardScores("LB", 5000000000LL); }, true,
         {"setLeaderboardScores", "LB", "5000000000"}},
        {[&] { return gc->setAchievementUnlock(""); }, false, {}},
        {[&] { return gc->setAchievementUnlock("A1"); }, true, {"setAchievementUnlock", "A1", ""}},
        {[&] { return gc->setAchievementIncrease("A2", 1, 1); }, true, {"setAchievementUnlock", "A2", ""}},
        {[&] { return gc->setAchievementIncrease("A3", 7, 1); }, true, {"setAchievementUnlock", "A3", ""}},
        {[&] { return gc->setAchievementIncrease("A4", 5, 10); }, true, {"setAchievementIncrease", "A4", "5"}},
        {[&] { return gc->setAchievementIncrease("A5", 0, 10); }, false, {}},
        {[&] { return gc->setAchievementIncrease("A6", -3, 1); }, false, {}},
        {[&] { return gc->setAchievementIncrease("", 2, 10); }, false, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The stored lambdas run here and not when the table is built, so clearing first leaves
        // just this row's call.
        bridge->calls.clear();
        EXPECT_EQ(cases[i].call(), cases[i].result) << "case " << i;
        if (cases[i].sent.empty()) {
            EXPECT_TRUE(bridge->calls.empty()) << "case " << i;
        } else {
            ASSERT_EQ(bridge->calls.size(), 1u) << "case " << i;
            EXPECT_EQ(bridge->calls[0].args, cases[i].sent) << "case " << i;
        }
    }
    // Valid arguments are not enough: a refusal from the other side is passed back as false.
    bridge->answers["execute"] = "NO";
    EXPECT_FALSE(gc->setAchievementUnlock("A1"));
}

TEST(GameCenterConfigTest, HoldsThirtyOneDistinctIdsAfterInit) {
    // A separate instance, so that the state before init can be seen whatever the shared one
    // holds.
    GameCenterConfig fresh;
    EXPECT_EQ(fresh.get(0), "");
    fresh.init();
    std::set<std::string> ids;
    for (int i = 0; i < GameCenterConfig::kCount; ++i) {
        EXPECT_FALSE(fresh.get(i).empty()) << i;
        EXPECT_EQ(fresh.get(i), GameCenterConfig::I()->get(i));
        // The set swallows duplicates, so a size of 31 proves that the ids differ.
        ids.insert(fresh.get(i));
    }
    EXPECT_EQ(ids.size(), 31u);
    // Indexes just outside 0 to 30 give empty text on both sides.
    EXPECT_EQ(fresh.get(-1), "");
    EXPECT_EQ(fresh.get(31), "");
}

using SimpleShareGatewayTest = BridgeFixture;

TEST_F(SimpleShareGatewayTest, PostSendsTheThreeTexts) {
    EXPECT_TRUE(SimpleShareGateway::gateway()->isAvailable());
    SimpleShareGateway::gateway()->post("Look", "https://example.org", "/tmp/shot.png");
    // One call in total also shows that isAvailable answered without using the bridge.
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].className, "com/morvane/MorvaneLibrary/Application");
    EXPECT_EQ(bridge->calls[0].method, "universalShareLink");
    EXPECT_EQ(bridge->calls[0].signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(bridge->calls[0].args, (std::vector<std::string>{"Look", "https://example.org", "/tmp/shot.png"}));

    engine::PlatformBridge::install(nullptr);
    SimpleShareGateway::gateway()->post("Look", "", "");  // unreachable: nothing, no failure
}

}  // namespace
