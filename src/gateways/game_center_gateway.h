#pragma once

// Play Games on the phone's side: sign-in, its screens, leaderboard scores
// and achievements. Every command is one call of the bridge's "execute",
// whose answer "YES" means yes; an unreachable side answers nothing.

#include <cstdint>
#include <string>

#include "lib/phone_side.h"

class GameCenterGateway {
public:
    static constexpr const char* kClassName = phone_side::kGameCenterClass;

    static GameCenterGateway* gateway();

    void authorize();
    bool isAuthorized();
    void showDashboardLeaderboards();
    void showDashboardAchievements();

    // False for an empty id.
    bool setLeaderboardScores(const std::string& id, int64_t score);
    bool setAchievementUnlock(const std::string& id);
    // `total` is the achievement's number of steps: 1 unlocks at once,
    // anything else adds `steps`. False for an empty id or steps <= 0.
    bool setAchievementIncrease(const std::string& id, int steps, int total);

    // The answer of one command; empty when the side cannot be reached.
    std::string JavaExec(const std::string& command, const std::string& argument1 = std::string(),
                         const std::string& argument2 = std::string());

private:
    GameCenterGateway() = default;
};
