/*
 * Turns puzzle openings and completions into experience. An award first updates the puzzle's
 * record in data_ and saves the document, then hands the gain to the Pellamy gateway and adds it
 * to a running total kept in Drive, which is posted to the Game Center leaderboard. The level
 * curve at the end is a pure function and touches none of this state.
 */
#include "managers/experience_manager.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>

#include "gateways/game_center_config.h"
#include "gateways/game_center_gateway.h"
#include "gateways/pellamy_gateway.h"
#include "lib/drive.h"
#include "models/model_level.h"

namespace {

// The code and flag the profile is given with every gain.
constexpr int kGainCode = 65535;
constexpr int kExperienceLeaderboard = 0;

// Index 12 gives "dsclvl12". The saved document is looked up by these strings, so a changed prefix
// would make old records unfindable.
std::string discoveredKey(int index) { return ExperienceManager::kKeyDiscoveredPrefix + std::to_string(index); }
std::string completedKey(int index) { return ExperienceManager::kKeyCompletedPrefix + std::to_string(index); }

// Replays are worth less each time, and nothing from the fifth on.
double replayScale(int completions) {
    // The count includes the completion being rewarded, so a puzzle worth 100 pays 100, 75, 50, 25
    // and then 0.
    switch (completions) {
        case 1: return 1.0;
        case 2: return 0.75;
        case 3: return 0.5;
        case 4: return 0.25;
        default: return 0.0;
    }
}

}  // namespace

ExperienceManager* ExperienceManager::manager() {
    static ExperienceManager* instance = [] {
        auto* made = new ExperienceManager();
        made->init();
        return made;
    }();
    return instance;
}

void ExperienceManager::init() { data_.readDataFromFile(kDocumentName); }

bool ExperienceManager::saveData() { return data_.saveDataToFile(kDocumentName); }

bool ExperienceManager::isDiscovered(int levelIndex) const {
    return data_.getValueBool(discoveredKey(levelIndex), false);
}

int ExperienceManager::getCompleteCount(int levelIndex) const {
    return data_.getValueInt(completedKey(levelIndex), 0);
}

void ExperienceManager::incExperienceForLevelDiscovery(ModelLevel* level) {
    if (!level) return;
    const std::string key = discoveredKey(level->getLevelIndex());
    if (data_.getValueBool(key, false)) return;
    data_.setValue(key, true);
    // Saved before the gain is handed out, so that an interruption after the save cannot make the
    // same discovery pay twice.
    saveData();
    const int gain = level->getExperienceValueForDiscovery();
    PellamyGateway::gateway()->setExperienceGain(gain, kGainCode, true);
    incGameCenterExperience(gain);
}

void ExperienceManager::incExperienceForLevelComplete(ModelLevel* level) {
    if (!level) return;
    const std::string key = completedKey(level->getLevelIndex());
    const int count = data_.getValueInt(key, 0);
    // At INT_MAX the count stays put, because one more would overflow a signed int.
    const int completions = count < INT_MAX ? count + 1 : count;
    data_.setValue(key, completions);
    saveData();

    const double value = level->getExperienceValueForComplete() * replayScale(completions);
    // Written as a negation so that a NaN also stops here. A fifth completion is counted and saved
    // above, but sends no gain.
    if (!(value > 0.0)) return;

    char time[64];
    std::snprintf(time, sizeof(time), "%.6f", static_cast<double>(level->getSpendTime()));
    const std::map<std::string, std::string> parameters = {{"lvl", std::to_string(level->getLevelIndex())},
                                                           {"time", time}};
    // The fraction is dropped: 25 at the second completion is 18.75 and pays 18.
    const int gain = static_cast<int>(value);
    PellamyGateway::gateway()->setExperienceGainWithParams(gain, parameters, kGainCode, true);
    incGameCenterExperience(gain);
}

void ExperienceManager::incGameCenterExperience(int gain) {
    auto* drive = morvane::Drive::shared();
    // The total is read from Drive at each gain, with no copy in a member. The post below carries
    // this total, not the gain.
    const int total = drive->getInt(kKeyGameCenterTotal, 0) + gain;
    drive->setInt(kKeyGameCenterTotal, total);
    // The local total counts even when the platform refuses the post.
    GameCenterGateway::gateway()->setLeaderboardScores(GameCenterConfig::I()->get(kExperienceLeaderboard), total);
}

int ExperienceManager::getExperienceForLevel(int level) {
    static constexpr int kFirstLevels[] = {500, 1000, 1500, 2500, 4000, 7500};
    if (level >= 1 && level <= 6) return kFirstLevels[level - 1];
    // Widened before multiplying: from level 85900 on, level * 25000 no longer fits a 32-bit int.
    const int64_t l = level;
    int64_t need;
    if (level >= 7 && level <= 10) {
        // Each band starts above the end of the one before: level 6 needs 7500, level 7 needs
        // 14000 - 5000 = 9000.
        need = l * 2000 - 5000;
    } else if (level >= 11 && level <= 12) {
        need = l * 3000 - 15000;
    } else if (level >= 13 && level <= 18) {
        need = l * 4000 - 27000;
    } else if (level >= 19 && level <= 24) {
        need = l * 5000 - 45000;
    } else if (level >= 25 && level <= 29) {
        need = l * 8000 - 120000;
    } else if (level >= 30 && level <= 43) {
        need = l * 10000 - 180000;
    } else if (level >= 44 && level <= 80) {
        need = l * 20000 - 620000;
    } else {
        // Level 81 needs 2025000 - 1025000 = 1000000. Zero and negative levels land here too and
        // give a negative number: level 0 gives -1025000.
        need = l * 25000 - 1025000;
    }
    // Very high levels would overflow; they simply need the most there is.
    if (need > INT_MAX) return INT_MAX;
    // Reached only by levels far below zero.
    if (need < INT_MIN) return INT_MIN;
    return static_cast<int>(need);
}
