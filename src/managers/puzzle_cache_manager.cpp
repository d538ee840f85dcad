/*
 * Keeps headers and entries in two maps under the same list path, and writes one remembered puzzle
 * to disk as named values. setData writes both maps and clearAll empties both; the getters only
 * look up and add nothing for an unknown path. The remembered puzzle does not touch the maps: each
 * call goes through a Storage object of its own. Saving and loading must agree on the key names
 * and on which values are numbers or text.
 */
#include "managers/puzzle_cache_manager.h"

#include <utility>

#include "lib/storage.h"

PuzzleCacheManager* PuzzleCacheManager::manager() {
    // Never destroyed: screens torn down at exit may still ask for it.
    static PuzzleCacheManager* const instance = new PuzzleCacheManager();
    return instance;
}

// Looks at keys, not values: a path stored with a null header or an empty entry list still counts
// as existing.
bool PuzzleCacheManager::isDataExists(const std::string& path) const {
    return cfgByPath_.count(path) != 0 && itemsByPath_.count(path) != 0;
}

std::shared_ptr<ModelGameSelectorCfg> PuzzleCacheManager::getDataCfg(const std::string& path) const {
    const auto found = cfgByPath_.find(path);
    return found == cfgByPath_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<ModelGameSelectorItem>> PuzzleCacheManager::getDataListItems(
    const std::string& path) const {
    const auto found = itemsByPath_.find(path);
    return found == itemsByPath_.end() ? std::vector<std::shared_ptr<ModelGameSelectorItem>>() : found->second;
}

bool PuzzleCacheManager::setData(const std::string& path, std::shared_ptr<ModelGameSelectorCfg> cfg,
                                 std::vector<std::shared_ptr<ModelGameSelectorItem>> items) {
    cfgByPath_[path] = std::move(cfg);
    itemsByPath_[path] = std::move(items);
    return true;
}

void PuzzleCacheManager::clearAll() {
    cfgByPath_.clear();
    itemsByPath_.clear();
}

// Tells only that the document can be read. loadLastUsedGameSelectorItem can still return null for
// it, for instance when idx is 0.
bool PuzzleCacheManager::isLastUsedGameSelectorItemExists() const {
    morvane::Storage storage;
    return storage.readDataFromFile(getLastUsedGameSelectorItemFilename());
}

bool PuzzleCacheManager::saveLastUsedGameSelectorItem(const ModelGameSelectorItem* item) const {
    if (item == nullptr) return false;
    morvane::Storage storage;
    storage.setValue("idx", static_cast<int>(item->getIdx()));
    storage.setValue("build", static_cast<int>(item->getBuild()));
    storage.setValue("width", static_cast<int>(item->getWidth()));
    storage.setValue("height", static_cast<int>(item->getHeight()));
    storage.setValue("seq", std::string(item->getSequence()));
    storage.setValue("nameEn", item->getNameEn());
    storage.setValue("nameRu", item->getNameRu());
    return storage.saveDataToFile(getLastUsedGameSelectorItemFilename());
}

std::shared_ptr<ModelGameSelectorItem> PuzzleCacheManager::loadLastUsedGameSelectorItem() const {
    morvane::Storage storage;
    if (!storage.readDataFromFile(getLastUsedGameSelectorItemFilename())) return nullptr;
    const int idx = storage.getValueInt("idx", 0);
    // 0 is the fallback for a missing value, so a stored 0 and an absent one are refused alike,
    // here and in the three checks below.
    if (idx == 0) return nullptr;
    const int build = storage.getValueInt("build", 0);
    if (build == 0) return nullptr;
    const int width = storage.getValueInt("width", 0);
    if (width == 0) return nullptr;
    const int height = storage.getValueInt("height", 0);
    if (height == 0) return nullptr;
    // A negative size would make a product that happens to match; a board
    // needs at least one row and one column.
    if (width < 0 || height < 0 || !ModelGameSelectorItem::fitsLargestSide(width, height)) return nullptr;
    const std::string seq = storage.getValueString("seq", "");
    // The sequence needs one character per cell: 10 by 15 takes exactly 150. The product is taken
    // in long long, where two int sides cannot overflow.
    if (seq.empty() || static_cast<long long>(seq.size()) != static_cast<long long>(width) * height) return nullptr;
    auto item = std::make_shared<ModelGameSelectorItem>();
    item->setIdx(idx);
    item->setBuild(build);
    item->setWidth(width);
    item->setHeight(height);
    item->setSequence(seq);
    // Names may be missing and then load as empty text; they do not make the puzzle unusable.
    item->setNameEn(storage.getValueString("nameEn", ""));
    item->setNameRu(storage.getValueString("nameRu", ""));
    return item;
}
