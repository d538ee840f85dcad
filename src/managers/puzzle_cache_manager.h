#pragma once

// Every catalogue list parsed in this run, by list path; the number of
// online puzzles the server last reported; and the last puzzle the player
// opened, remembered on disk across runs.
//
// The manager owns the headers and entries it holds and never frees them: a
// ModelLevel keeps a pointer to its entry for as long as it lives, and lists
// are kept for the whole process.

#include <cstdint>
#include <map>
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
    ModelGameSelectorCfg* getDataCfg(const std::string& path) const;
    // A copy of the stored vector; empty for a path without one.
    std::vector<ModelGameSelectorItem*> getDataListItems(const std::string& path) const;
    // Takes ownership of the header and the entries. What was stored before
    // under the path stays owned and alive (a model may still point to it),
    // only no longer found.
    bool setData(const std::string& path, ModelGameSelectorCfg* cfg, const std::vector<ModelGameSelectorItem*>& items);
    // Frees every list, stored or replaced. Only where no model can point
    // into them any more: between tests, between runs of a fuzzer.
    void clearAll();

    std::string getLastUsedGameSelectorItemFilename() const { return "PZM-LastGameSelectorItem"; }
    bool isLastUsedGameSelectorItemExists() const;
    // Remembers the puzzle (not its pack names, path or icon); false when the
    // document could not be written.
    bool saveLastUsedGameSelectorItem(const ModelGameSelectorItem* item) const;
    // A new entry owned by the caller; null when the document is missing or
    // does not describe a whole puzzle.
    ModelGameSelectorItem* loadLastUsedGameSelectorItem() const;
    // Takes ownership of an entry a model will point to for as long as it
    // lives (the one loadLastUsedGameSelectorItem made); freed by clearAll.
    void keepEntry(ModelGameSelectorItem* item);

    PuzzleCacheManager(const PuzzleCacheManager&) = delete;
    PuzzleCacheManager& operator=(const PuzzleCacheManager&) = delete;

private:
    PuzzleCacheManager() = default;

    int32_t totalPuzzlesCount_ = 0;
    std::map<std::string, ModelGameSelectorCfg*> cfgByPath_;
    std::map<std::string, std::vector<ModelGameSelectorItem*>> itemsByPath_;
    // Lists replaced by newer ones, still owned: one per refresh of a path.
    struct RetiredList {
        ModelGameSelectorCfg* cfg = nullptr;
        std::vector<ModelGameSelectorItem*> items;
    };
    std::vector<RetiredList> retired_;
};
