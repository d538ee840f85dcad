/*
 * These tests cover the hint balance and the user id, both kept in the settings store under
 * prefixed keys. The balance is held between zero and the largest int, whether the value comes
 * from the store, an income or a spend. The id is generated when first asked for, then read back
 * from the store, so it survives a restart.
 */
#include "managers/user_vars_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "lib/helper.h"
#include "managers_fixture.h"

namespace {

class UserVarsManagerTest : public ManagersFixture {};

TEST_F(UserVarsManagerTest, BalanceStartsAtTheLaunchAmountAndNeverGoesNegative) {
    auto* vars = UserVarsManager::manager();
    EXPECT_EQ(vars->getHintsCount(), 50);
    struct Step { int delta; int expected; };  // positive: income, negative: spend
    // The steps build on one another from 50: three spent leaves 47, then 47 leaves 0. Spending 5
    // out of 4 stops at 0, and the following income of 12 counts from there, so no debt is
    // remembered.
    const Step steps[] = {{-3, 47}, {-47, 0}, {4, 4}, {-5, 0}, {-0, 0}, {12, 12}, {-12, 0}};
    for (const auto& step : steps) {
        if (step.delta >= 0) {
            vars->incHintsCount(step.delta);
        } else {
            vars->decHintsCount(-step.delta);
        }
        EXPECT_EQ(vars->getHintsCount(), step.expected) << step.delta;
    }
    vars->setHintsCount(3);
    vars->decHintsCount(5);
    EXPECT_EQ(vars->getHintsCount(), 0);
    EXPECT_TRUE(vars->isNoAdsEnabled());
}

TEST_F(UserVarsManagerTest, ADamagedOrHugeBalanceStaysInRange) {
    auto* vars = UserVarsManager::manager();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        int income;  // added, then read
        int afterIncome;
        int spend;
        int afterSpend;
    };
    const Case cases[] = {
        {-40, 0, 0, 1, 0},            // less than nothing reads as nothing
        {-40, 3, 3, 2, 1},            // income starts from nothing, not from -40
        {kMax, 5, kMax, 1, kMax - 1}, // no wrap to a negative balance
        {kMax - 2, 5, kMax, 0, kMax},
        {10, -4, 10, -4, 10},         // negative amounts change nothing
    };
    for (const Case& c : cases) {
        // The value goes straight into the store, past the manager's own limits, and is flushed so
        // that the restarted manager meets it as saved data.
        engine::SettingsStore::instance().setIntegerForKey("uvm:hints", c.stored);
        ASSERT_TRUE(engine::SettingsStore::instance().flush());
        restart();
        vars->incHintsCount(c.income);
        EXPECT_EQ(vars->getHintsCount(), c.afterIncome) << c.stored << " + " << c.income;
        // The spend works on the result of the income: kMax - 2 plus 5 stops at kMax, and spending
        // 0 leaves it there.
        vars->decHintsCount(c.spend);
        EXPECT_EQ(vars->getHintsCount(), c.afterSpend) << c.stored << " - " << c.spend;
    }
}

TEST_F(UserVarsManagerTest, TheBalanceIsStoredUnderThePrefixedKey) {
    UserVarsManager::manager()->setHintsCount(77);
    // The fallback of -1 tells a missing key apart from a stored balance.
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("uvm:hints", -1), 77);
    EXPECT_FALSE(engine::SettingsStore::instance().hasKey("hints"));
    restart();
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 77);
}

TEST_F(UserVarsManagerTest, TheUserIdIsMadeOnceInItsFormAndKept) {
    morvane::Helper::initRandSeeds(7);
    const std::string id = UserVarsManager::manager()->getUserId();
    // Sixteen groups of three digits and 15 dots make 63 characters; the colon and six hex digits
    // bring it to 70.
    EXPECT_EQ(id.size(), 70u);
    EXPECT_TRUE(std::regex_match(id, std::regex(R"(([1-9][0-9]{2}\.){15}[1-9][0-9]{2}:[0-9A-F]{6})"))) << id;
    EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("uvm:Basic:UserID"), id);
    // A different seed would produce another id if it were generated again, so equality shows that
    // the stored one is used.
    morvane::Helper::initRandSeeds(8);
    EXPECT_EQ(UserVarsManager::manager()->getUserId(), id);
    restart();
    EXPECT_EQ(UserVarsManager::manager()->getUserId(), id);
}

}  // namespace
