/*
 * Turns Play Games requests into text commands for the phone's side and its text answers into
 * booleans. The public requests all end in JavaExec, which sends a command with two arguments,
 * left empty where a command needs none. authorize() and the two dashboard calls drop the answer,
 * so the outcome of a sign-in is learned by asking isAuthorized().
 */
#include "gateways/game_center_gateway.h"


namespace {

bool isYes(const std::string& answer) { return answer == "YES"; }

}  // namespace

GameCenterGateway* GameCenterGateway::gateway() {
    static GameCenterGateway* instance = new GameCenterGateway();
    return instance;
}

std::string GameCenterGateway::JavaExec(const std::string& command, const std::string& argument1,
                                        const std::string& argument2) {
    return phone_side::ask(phone_side::kGameCenterExecute, {command, argument1, argument2}).value_or(std::string());
}

void GameCenterGateway::authorize() { JavaExec("signIn"); }

bool GameCenterGateway::isAuthorized() { return isYes(JavaExec("isAuthorized")); }

void GameCenterGateway::showDashboardLeaderboards() { JavaExec("showDashboardLeaderboards"); }

void GameCenterGateway::showDashboardAchievements() { JavaExec("showDashboardAchievements"); }

bool GameCenterGateway::setLeaderboardScores(const std::string& id, int64_t score) {
    if (id.empty()) return false;
    return isYes(JavaExec("setLeaderboardScores", id, std::to_string(score)));
}

bool GameCenterGateway::setAchievementUnlock(const std::string& id) {
    if (id.empty()) return false;
    return isYes(JavaExec("setAchievementUnlock", id));
}

bool GameCenterGateway::setAchievementIncrease(const std::string& id, int steps, int total) {
    if (id.empty() || steps <= 0) return false;
    // `total` only picks the command and is not sent: with 3 steps, a total of 1 unlocks while a
    // total of 10 sends "3".
    if (total == 1) return setAchievementUnlock(id);
    return isYes(JavaExec("setAchievementIncrease", id, std::to_string(steps)));
}
