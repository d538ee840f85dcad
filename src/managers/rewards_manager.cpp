/*
 * Turns stored values and the current clock into answers on what reward is due. The day stamp, the
 * streak index and the start and counter of each short-time id are kept in Drive, while the goals
 * count and the periods live in memory and have to be set again after init. Call
 * dailyReward_isRewardAllowToday before dailyReward_fixUserGainRewardToday, because the query is
 * what resets a broken streak.
 */
#include "managers/rewards_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/clock.h"
#include "lib/drive.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// 31 January 2000 gives 1000031 and the next day 1000101. Stamps serve to compare days for
// equality, not to subtract, so yesterday is worked out from the clock.
int dayStamp(const engine::LocalDate& date) { return (date.year - 1900) * 10000 + (date.month - 1) * 100 + date.day; }

std::string shortStartKey(int id) { return RewardsManager::kKeyShortStartPrefix + std::to_string(id); }
std::string shortCountKey(int id) { return RewardsManager::kKeyShortCountPrefix + std::to_string(id); }

}  // namespace

RewardsManager* RewardsManager::manager() {
    static RewardsManager* instance = [] {
        auto* made = new RewardsManager();
        made->init();
        return made;
    }();
    return instance;
}

void RewardsManager::init() {
    rewardTimeouts_.clear();
    goalsCount_ = 1;
    videoAds_resetStarsReward();
}

void RewardsManager::dailyReward_setGoalsCount(int count) { goalsCount_ = count <= 0 ? 1 : count; }

int RewardsManager::dailyReward_getTimestampToday() const {
    return dayStamp(engine::Clock::current().localDate());
}

int RewardsManager::dailyReward_getTimestampYesterday() const {
    return dayStamp(engine::localDateOf(engine::Clock::current().unixTime() - kSecondsPerDay));
}

int RewardsManager::normalizedGoalIndex(int index) const {
    // The game stores 1..goals count only; an index below 1 can only come
    // from a damaged store and restarts the streak rather than paying nothing.
    if (index < 1) return 1;
    // With 5 goals, 5 stays 5 and 6 wraps to 1. With the initial count of 1 any index becomes 1,
    // so set the goals count before reading or storing an index.
    return (index - 1) % goalsCount_ + 1;
}

int RewardsManager::dailyReward_getGoalCompletedIndex() const {
    return normalizedGoalIndex(morvane::Drive::shared()->getInt(kKeyDailyGoalIndex, 1));
}

void RewardsManager::dailyReward_setNewGoalIndexOnComplete(int index) {
    morvane::Drive::shared()->setInt(kKeyDailyGoalIndex, normalizedGoalIndex(index));
}

bool RewardsManager::dailyReward_isRewardAllowToday() {
    const int last = morvane::Drive::shared()->getInt(kKeyDailyTs, 0);
    if (last == dailyReward_getTimestampToday()) return false;
    // A missing stamp reads as 0, which matches no day, so a first streak starts at 1 the same way
    // as a broken one.
    if (last != dailyReward_getTimestampYesterday()) dailyReward_setNewGoalIndexOnComplete(1);
    return true;
}

void RewardsManager::dailyReward_fixUserGainRewardToday() {
    morvane::Drive::shared()->setInt(kKeyDailyTs, dailyReward_getTimestampToday());
    dailyReward_setNewGoalIndexOnComplete(dailyReward_getGoalCompletedIndex() + 1);
}

void RewardsManager::shortTimeReward_setRewardTimeout(int id, int seconds) {
    rewardTimeouts_[id] = seconds <= 0 ? 1 : seconds;
}

int RewardsManager::shortTimeReward_getTimeUntilReward(int id) const {
    const int64_t start = morvane::Drive::shared()->getInt(shortStartKey(id), 0);
    // No start recorded means never collected, so the reward is due at once.
    if (start == 0) return 0;
    const auto it = rewardTimeouts_.find(id);
    const int64_t period = it == rewardTimeouts_.end() ? 0 : it->second;
    // A clock set back after a collection makes the wait longer than the
    // period; that is accepted rather than paying twice.
    const int64_t remaining = period + start - engine::Clock::current().unixTime();
    // Start 1000, period 3600 and time 2000 leave 2600 seconds; an overdue reward gives 0. The
    // upper bound keeps the cast to int in range.
    return static_cast<int>(std::clamp<int64_t>(remaining, 0, INT32_MAX));
}

void RewardsManager::shortTimeReward_fixUserGainReward(int id) {
    auto* drive = morvane::Drive::shared();
    drive->setInt(shortStartKey(id), static_cast<int>(engine::Clock::current().unixTime()));
    drive->setInt(shortCountKey(id), drive->getInt(shortCountKey(id), 0) + 1);
}

void RewardsManager::shortTimeReward_speedUpForSeconds(int id, int seconds) {
    auto* drive = morvane::Drive::shared();
    // Moves the start back and leaves the period alone: 600 seconds off a start of 1000 gives 400,
    // so the wait ends 600 seconds sooner.
    drive->setInt(shortStartKey(id), drive->getInt(shortStartKey(id), 0) - seconds);
}

int RewardsManager::shortTimeReward_getGainCount(int id) const {
    return morvane::Drive::shared()->getInt(shortCountKey(id), 0);
}
