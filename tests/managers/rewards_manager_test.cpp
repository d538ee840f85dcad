/*
 * These tests drive the daily bonus streak and the timed rewards with a clock that they set by
 * hand. A collection records when it happened, and later queries compare that record with the
 * current clock to decide what is due. The daily bonus goes by calendar date and a streak position
 * that wraps round, while timed rewards count seconds per reward id against a registered period.
 * The goals count and the period therefore have to be configured before the expectations hold.
 */
#include "managers/rewards_manager.h"

#include <gtest/gtest.h>

#include "app/app_config.h"
#include "lib/drive.h"
#include "managers_fixture.h"

namespace {

class RewardsManagerTest : public ManagersFixture {
protected:
    void SetUp() override {
        ManagersFixture::SetUp();
        rewards = RewardsManager::manager();
    }
    // Supplies the five-day cycle and the 3600-second period that the numbers in the tests below
    // are built on.
    void configureAsTheLoader() override {
        RewardsManager::manager()->dailyReward_setGoalsCount(AppConfig::dailyReward_GoalsCount());
        RewardsManager::manager()->shortTimeReward_setRewardTimeout(RewardsManager::kShortTimeRewardStars, 3600);
    }
    // What the daily bonus screen does when the player collects.
    int collect() {
        // The index has to be read before the collection is recorded, because recording it moves
        // the streak on to the next day. On a first start this pays day 1, and the index then
        // reads 2.
        const int stars = AppConfig::dailyReward_RewardOnDay(rewards->dailyReward_getGoalCompletedIndex());
        rewards->dailyReward_fixUserGainRewardToday();
        return stars;
    }
    RewardsManager* rewards = nullptr;
};

TEST_F(RewardsManagerTest, DayStampPacksTheLocalDate) {
    clock->setLocal(2025, 3, 15, 23, 59, 0);
    // The stamp is years since 1900, the month counted from zero, and the day, each of the last
    // two taking two digits. For 15 March 2025 that is 125, 02 and 15, giving 1250215.
    EXPECT_EQ(rewards->dailyReward_getTimestampToday(), 1250215);
    EXPECT_EQ(rewards->dailyReward_getTimestampYesterday(), 1250214);
    // One minute past midnight on New Year's Day makes yesterday cross the day, the month and the
    // year together.
    clock->setLocal(2025, 1, 1, 0, 1, 0);
    EXPECT_EQ(rewards->dailyReward_getTimestampToday(), 1250001);
    EXPECT_EQ(rewards->dailyReward_getTimestampYesterday(), 1241131);  // 31 December 2024
}

TEST_F(RewardsManagerTest, FirstStartPaysDayOne) {
    EXPECT_TRUE(rewards->dailyReward_isRewardAllowToday());
    EXPECT_EQ(rewards->dailyReward_getGoalCompletedIndex(), 1);
    EXPECT_EQ(collect(), 5);
    EXPECT_FALSE(rewards->dailyReward_isRewardAllowToday());
    EXPECT_EQ(rewards->dailyReward_getGoalCompletedIndex(), 2);
}

TEST_F(RewardsManagerTest, StreakAcrossDays) {
    struct Case {
        const char* name;
        int lastDay;     // streak day collected last
        int daysAgo;     // when it was collected
        bool allowed;
        int dayNow;      // streak day due (or, when not allowed, next to collect)
        int stars;
    };
    const Case cases[] = {
        {"yesterday day 3", 3, 1, true, 4, 12},
        {"yesterday day 5", 5, 1, true, 1, 5},
        {"two days ago day 3", 3, 2, true, 1, 5},
        {"a month ago day 4", 4, 30, true, 1, 5},
        {"today day 2", 2, 0, false, 3, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        restart();
        clock->setLocal(2026, 3, 15, 20, 0, 0);
        // The last collection is placed at 20:00 and the check at 09:00. For one day ago only 13
        // hours lie between them, yet the reward is due, so the date counts and not the elapsed
        // time.
        clock->advance(-86400 * tc.daysAgo);
        // The setter and the collection together leave the state of a player who collected lastDay
        // at that moment.
        rewards->dailyReward_setNewGoalIndexOnComplete(tc.lastDay);
        collect();
        clock->setLocal(2026, 3, 15, 9, 0, 0);
        EXPECT_EQ(rewards->dailyReward_isRewardAllowToday(), tc.allowed);
        EXPECT_EQ(rewards->dailyReward_getGoalCompletedIndex(), tc.dayNow);
        // The stars column has no meaning in the row where nothing is due, so it is skipped there.
        if (tc.allowed) {
            EXPECT_EQ(AppConfig::dailyReward_RewardOnDay(tc.dayNow), tc.stars);
        }
    }
}

TEST_F(RewardsManagerTest, AFullCycleWrapsFromDayFiveToDayOne) {
    std::vector<int> paid;
    for (int day = 0; day < 7; ++day) {
        // The hour moves on with the day, which puts collections 25 hours apart without breaking
        // the streak.
        clock->setLocal(2026, 5, 1 + day, 8 + day, 0, 0);
        ASSERT_TRUE(rewards->dailyReward_isRewardAllowToday()) << day;
        paid.push_back(collect());
        clock->setLocal(2026, 5, 1 + day, 23, 59, 59);  // later the same day
        EXPECT_FALSE(rewards->dailyReward_isRewardAllowToday()) << day;
    }
    EXPECT_EQ(paid, (std::vector<int>{5, 7, 9, 12, 15, 5, 7}));
}

TEST_F(RewardsManagerTest, GoalIndexIsBroughtIntoRange) {
    struct Case { int stored; int expected; };
    // Values above the cycle length wrap, so 12 becomes 2 in a cycle of five, while zero and
    // negative values become 1.
    const Case cases[] = {{1, 1}, {5, 5}, {6, 1}, {12, 2}, {0, 1}, {-7, 1}};
    for (const auto& tc : cases) {
        // Writing through Drive bypasses the setter, so it is the getter that has to bring the
        // value into range.
        morvane::Drive::shared()->setInt(RewardsManager::kKeyDailyGoalIndex, tc.stored);
        EXPECT_EQ(rewards->dailyReward_getGoalCompletedIndex(), tc.expected) << tc.stored;
    }
    // A count of zero is raised to one, and with a single goal any index comes back as 1.
    rewards->dailyReward_setGoalsCount(0);
    EXPECT_EQ(rewards->dailyReward_getGoalsCount(), 1);
    for (int index : {1, 2, 5}) {
        rewards->dailyReward_setNewGoalIndexOnComplete(index);
        EXPECT_EQ(rewards->dailyReward_getGoalCompletedIndex(), 1);
    }
}

TEST_F(RewardsManagerTest, ShortTimeRewardCountsDownFromTheLastCollection) {
    const int id = RewardsManager::kShortTimeRewardStars;
    EXPECT_EQ(rewards->shortTimeReward_getTimeUntilReward(id), 0);  // never collected
    rewards->shortTimeReward_fixUserGainReward(id);
    EXPECT_EQ(rewards->shortTimeReward_getGainCount(id), 1);
    struct Case { int64_t elapsed; int remaining; };
    const Case cases[] = {{0, 3600}, {1, 3599}, {3599, 1}, {3600, 0}, {7200, 0}};
    const int64_t start = clock->unixTime();
    for (const auto& tc : cases) {
        // Times are set from the fixed start and not from the previous row, so the remaining time
        // is 3600 minus elapsed, held at zero once the period is over.
        clock->set(start + tc.elapsed);
        EXPECT_EQ(rewards->shortTimeReward_getTimeUntilReward(id), tc.remaining) << tc.elapsed;
    }
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("uvm:Rewards:Short:Start:1001"),
              static_cast<int>(start));
    clock->set(start + 100);
    rewards->shortTimeReward_speedUpForSeconds(id, 600);
    // 100 seconds have passed and 600 were skipped, so 3600 - 100 - 600 leaves 2900. The next
    // collection starts a full period again, without the skipped seconds.
    EXPECT_EQ(rewards->shortTimeReward_getTimeUntilReward(id), 2900);
    rewards->shortTimeReward_fixUserGainReward(id);
    EXPECT_EQ(rewards->shortTimeReward_getGainCount(id), 2);
    EXPECT_EQ(rewards->shortTimeReward_getTimeUntilReward(id), 3600);
}

TEST_F(RewardsManagerTest, AClockSetBackLengthensTheWait) {
    const int id = RewardsManager::kShortTimeRewardStars;
    rewards->shortTimeReward_fixUserGainReward(id);
    clock->advance(-1000);
    // The elapsed time is -1000 and is not held at zero, so the wait becomes 3600 + 1000.
    EXPECT_EQ(rewards->shortTimeReward_getTimeUntilReward(id), 4600);
}

TEST_F(RewardsManagerTest, PeriodsAndVideoReward) {
    // A period of zero is taken as one second, so a collection still leaves a wait of 1.
    rewards->shortTimeReward_setRewardTimeout(7, 0);
    rewards->shortTimeReward_fixUserGainReward(7);
    EXPECT_EQ(rewards->shortTimeReward_getTimeUntilReward(7), 1);
    rewards->shortTimeReward_fixUserGainReward(8);  // no period registered
    EXPECT_EQ(rewards->shortTimeReward_getTimeUntilReward(8), 0);
    EXPECT_EQ(rewards->videoAds_getStarsReward(), 4);
    rewards->videoAds_resetStarsReward();
    EXPECT_EQ(rewards->videoAds_getStarsReward(), 4);
}

}  // namespace
