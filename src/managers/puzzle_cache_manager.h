#pragma once

// Every catalogue list parsed in this run, by list path; the number of
// online puzzles the server last reported; and the last puzzle the player
// opened, remembered on disk across runs.
//
// Headers and entries are shared: the manager holds the current list of each
// path, and a model, screen or card holds what it uses. A list a refresh
// replaced is freed once the last of them lets go of it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "models/model_game_selector_cfg.h"
#include "models/model_game_selector_item.h"

class PuzzleCacheManager {
public:
    static PuzzleCacheManager* manager();

    virtual ~PuzzleCacheManager() = default;

    virtual int32_t getTotalPuzzlesCount() const { return totalPuzzlesCount_; }
    virtual void setTotalPuzzlesCount(int32_t count) { totalPuzzlesCount_ = count; }

    // True once both the header and the entries of the path are stored.
    bool isDataExists(const std::string& path) const;
    // Null for a path without a header.
    std::shared_ptr<ModelGameSelectorCfg> getDataCfg(const std::string& path) const;
    // A copy of the stored vector; empty for a path without one.
    std::vector<std::shared_ptr<ModelGameSelectorItem>> getDataListItems(const std::string& path) const;
    // Stores the list under the path. What was stored before is no longer
    // found, and lives on only for those still holding it.
    bool setData(const std::string& path, std::shared_ptr<ModelGameSelectorCfg> cfg,
                 std::vector<std::shared_ptr<ModelGameSelectorItem>> items);
    // Lets go of every list: between tests, between runs of a fuzzer.
    void clearAll();

    std::string getLastUsedGameSelectorItemFilename() const { return "PZM-LastGameSelectorItem"; }
    bool isLastUsedGameSelectorItemExists() const;
    // Remembers the puzzle (not its pack names, path or icon); false when the
    // document could not be written.
    bool saveLastUsedGameSelectorItem(const ModelGameSelectorItem* item) const;
    // A new entry of no list; null when the document is missing or does not
    // describe a whole puzzle.
    std::shared_ptr<ModelGameSelectorItem> loadLastUsedGameSelectorItem() const;

    PuzzleCacheManager(const PuzzleCacheManager&) = delete;
    PuzzleCacheManager& operator=(const PuzzleCacheManager&) = delete;

private:
    PuzzleCacheManager() = default;

    int32_t totalPuzzlesCount_ = 0;
    std::map<std::string, std::shared_ptr<ModelGameSelectorCfg>> cfgByPath_;
    std::map<std::string, std::vector<std::shared_ptr<ModelGameSelectorItem>>> itemsByPath_;
};
