#pragma once

// The rules of the star income: the daily reward of a five-day streak, the
// short-time reward that returns every hour, and the video reward. It
// decides what is due and when; paying is the screens' work. Time is read
// through the engine's clock, so tests set the day and the hour.

#include <map>

class RewardsManager {
public:
    static constexpr const char* kKeyDailyGoalIndex = "Rewards:Daily:GoalIndex";
    static constexpr const char* kKeyDailyTs = "Rewards:Daily:Ts";
    static constexpr const char* kKeyShortStartPrefix = "Rewards:Short:Start:";
    static constexpr const char* kKeyShortCountPrefix = "Rewards:Short:Count:";
    static constexpr int kShortTimeRewardStars = 1001;
    static constexpr int kVideoStarsReward = 4;

    static RewardsManager* manager();
    // Goals count 1, no short-time periods, video reward 4.
    void init();

    // Values of 0 or less are taken as 1.
    void dailyReward_setGoalsCount(int count);
    int dailyReward_getGoalsCount() const { return goalsCount_; }
    // (years since 1900) x 10000 + (month 0..11) x 100 + day of month, local.
    int dailyReward_getTimestampToday() const;
    int dailyReward_getTimestampYesterday() const;
    // The streak day to be collected next, 1..goals count.
    int dailyReward_getGoalCompletedIndex() const;
    void dailyReward_setNewGoalIndexOnComplete(int index);
    // False when today's reward is taken; restarts a broken streak.
    bool dailyReward_isRewardAllowToday();
    void dailyReward_fixUserGainRewardToday();

    // Periods of 0 or less are taken as 1 second.
    void shortTimeReward_setRewardTimeout(int id, int seconds);
    // 0 when the reward can be collected now.
    int shortTimeReward_getTimeUntilReward(int id) const;
    void shortTimeReward_fixUserGainReward(int id);
    void shortTimeReward_speedUpForSeconds(int id, int seconds);
    int shortTimeReward_getGainCount(int id) const;

    int videoAds_getStarsReward() const { return videoStarsReward_; }
    void videoAds_resetStarsReward() { videoStarsReward_ = kVideoStarsReward; }

private:
    RewardsManager() = default;
    int normalizedGoalIndex(int index) const;

    std::map<int, int> rewardTimeouts_;
    int goalsCount_ = 1;
    int videoStarsReward_ = kVideoStarsReward;
};
