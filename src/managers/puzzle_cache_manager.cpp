#include "managers/puzzle_cache_manager.h"

#include <set>

#include "lib/storage.h"

PuzzleCacheManager* PuzzleCacheManager::manager() {
    // Never destroyed: entries must outlive every model that points to them,
    // including those of screens torn down at exit.
    static PuzzleCacheManager* const instance = new PuzzleCacheManager();
    return instance;
}

bool PuzzleCacheManager::isDataExists(const std::string& path) const {
    return cfgByPath_.count(path) != 0 && itemsByPath_.count(path) != 0;
}

ModelGameSelectorCfg* PuzzleCacheManager::getDataCfg(const std::string& path) const {
    const auto found = cfgByPath_.find(path);
    return found == cfgByPath_.end() ? nullptr : found->second;
}

std::vector<ModelGameSelectorItem*> PuzzleCacheManager::getDataListItems(const std::string& path) const {
    const auto found = itemsByPath_.find(path);
    return found == itemsByPath_.end() ? std::vector<ModelGameSelectorItem*>() : found->second;
}

bool PuzzleCacheManager::setData(const std::string& path, ModelGameSelectorCfg* cfg,
                                 const std::vector<ModelGameSelectorItem*>& items) {
    // What is replaced stays owned here: a model may still point to it.
    const auto oldCfg = cfgByPath_.find(path);
    const auto oldItems = itemsByPath_.find(path);
    RetiredList retired;
    if (oldCfg != cfgByPath_.end() && oldCfg->second != cfg) retired.cfg = oldCfg->second;
    if (oldItems != itemsByPath_.end()) retired.items = oldItems->second;
    if (retired.cfg != nullptr || !retired.items.empty()) retired_.push_back(std::move(retired));
    cfgByPath_[path] = cfg;
    itemsByPath_[path] = items;
    return true;
}

namespace {

// A list may name one entry twice; each is freed once.
void freeList(ModelGameSelectorCfg* cfg, const std::vector<ModelGameSelectorItem*>& items,
              std::set<const void*>& freed) {
    if (cfg != nullptr && freed.insert(cfg).second) delete cfg;
    for (ModelGameSelectorItem* item : items)
        if (item != nullptr && freed.insert(item).second) delete item;
}

}  // namespace

void PuzzleCacheManager::keepEntry(ModelGameSelectorItem* item) {
    if (item != nullptr) retired_.push_back(RetiredList{nullptr, {item}});
}

void PuzzleCacheManager::clearAll() {
    std::set<const void*> freed;
    for (const auto& [path, cfg] : cfgByPath_) freeList(cfg, {}, freed);
    for (const auto& [path, items] : itemsByPath_) freeList(nullptr, items, freed);
    for (const RetiredList& list : retired_) freeList(list.cfg, list.items, freed);
    cfgByPath_.clear();
    itemsByPath_.clear();
    retired_.clear();
}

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

ModelGameSelectorItem* PuzzleCacheManager::loadLastUsedGameSelectorItem() const {
    morvane::Storage storage;
    if (!storage.readDataFromFile(getLastUsedGameSelectorItemFilename())) return nullptr;
    const int idx = storage.getValueInt("idx", 0);
    if (idx == 0) return nullptr;
    const int build = storage.getValueInt("build", 0);
    if (build == 0) return nullptr;
    const int width = storage.getValueInt("width", 0);
    if (width == 0) return nullptr;
    const int height = storage.getValueInt("height", 0);
    if (height == 0) return nullptr;
    // A negative size would make a product that happens to match; a board
    // needs at least one row and one column.
    if (width < 0 || height < 0) return nullptr;
    const std::string seq = storage.getValueString("seq", "");
    if (seq.empty() || static_cast<long long>(seq.size()) != static_cast<long long>(width) * height) return nullptr;
    auto* item = new ModelGameSelectorItem();
    item->setIdx(idx);
    item->setBuild(build);
    item->setWidth(width);
    item->setHeight(height);
    item->setSequence(seq);
    item->setNameEn(storage.getValueString("nameEn", ""));
    item->setNameRu(storage.getValueString("nameRu", ""));
    return item;
}
