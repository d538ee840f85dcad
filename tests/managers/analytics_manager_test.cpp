/*
 * Checks what the analytics calls hand to the platform gateway. Each test calls static reporting
 * methods, then reads back the calls recorded by the fixture's phone object and compares their
 * arguments, which are all strings, numbers included.
 */
#include "managers/analytics_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "gateways/velbrook_gateway.h"
#include "managers_fixture.h"

namespace {

class AnalyticsManagerTest : public ManagersFixture {};

TEST_F(AnalyticsManagerTest, ViewsGoToTheGatewayAsTheyAre) {
    AnalyticsManager::appView("MainMenu");
    AnalyticsManager::doAppView("Gameplay:Level" + std::to_string(-1));
    const auto views = phone->callsOf("logAppView");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].className, VelbrookGateway::kClassName);
    EXPECT_EQ(views[0].args, (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(views[1].args, (std::vector<std::string>{"Gameplay:Level-1"}));
}

TEST_F(AnalyticsManagerTest, EventsCarryTheirCategory) {
    struct Case {
        std::function<void()> report;
        std::vector<std::string> expected;  // category, action, label, value
    };
    // Calls that pass no value are expected to send 1. The value 9000000000 does not fit in 32
    // bits, so narrowing it on the way would change the text, and -2 shows that the sign is kept.
    const Case cases[] = {
        {[] { AnalyticsManager::logShareFB("complete"); }, {"DataV3:Basic", "ShareFB", "complete", "1"}},
        {[] { AnalyticsManager::logShareFB("level-complete"); }, {"DataV3:Basic", "ShareFB", "level-complete", "1"}},
        {[] { AnalyticsManager::logShopAction("VideoAd:StartWatch", ""); }, {"DataV3:Shop", "VideoAd:StartWatch", "", "1"}},
        {[] { AnalyticsManager::logShopAction("RewardDaily", "Goal3"); }, {"DataV3:Shop", "RewardDaily", "Goal3", "1"}},
        {[] { AnalyticsManager::doLogEvent("Custom", "x", 9000000000LL); }, {"DataV3:Basic", "Custom", "x", "9000000000"}},
        {[] { AnalyticsManager::doLogShopEvent("Buy", "y", -2); }, {"DataV3:Shop", "Buy", "y", "-2"}},
    };
    for (const auto& tc : cases) {
        // Forgets the previous case's event. The reports are stored as functions so that each one
        // runs only after this.
        phone->calls.clear();
        tc.report();
        const auto events = phone->callsOf("logEvent");
        ASSERT_EQ(events.size(), 1u) << tc.expected[1];
        EXPECT_EQ(events[0].args, tc.expected);
    }
}

}  // namespace
