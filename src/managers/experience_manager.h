#pragma once

// How much experience the player earns: once for opening a puzzle, and for
// each completion of it, less for every replay. It remembers which puzzles
// were opened and how often each was completed in the document "EXM-Data",
// and keeps the running total for the experience leaderboard.

#include <string>

#include "lib/storage.h"

class ModelLevel;

class ExperienceManager {
public:
    static constexpr const char* kDocumentName = "EXM-Data";
    static constexpr const char* kKeyDiscoveredPrefix = "dsclvl";
    static constexpr const char* kKeyCompletedPrefix = "cmplvl";
    static constexpr const char* kKeyGameCenterTotal = "Experience:GCTotal";

    static ExperienceManager* manager();
    // Reads the document again; a missing one means nothing was opened yet.
    void init();

    void incExperienceForLevelDiscovery(ModelLevel* level);
    void incExperienceForLevelComplete(ModelLevel* level);
    void incGameCenterExperience(int gain);
    static int getExperienceForLevel(int level);
    bool saveData();

    // How often the puzzle was completed with reward.
    int getCompleteCount(int levelIndex) const;
    bool isDiscovered(int levelIndex) const;

private:
    ExperienceManager() = default;
    morvane::Storage data_;
};
