#include "managers/catalogue_parser.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/json.h"
#include "managers/puzzle_cache_manager.h"

namespace {

// A member of the wrong JSON type reads as absent: a number where a name is
// expected gives the empty name, a text where a number is expected gives 0,
// and the usual rules then drop the entry where it matters.
ModelGameSelectorItem* readPack(const engine::JsonValue& entry) {
    const int idx = entry.getInt("idx", 0);
    const std::string path = entry.getString("path");
    if (idx == 0 || path.empty()) return nullptr;
    auto* item = new ModelGameSelectorItem();
    item->setIdx(idx);
    item->setNameEn(entry.getString("nameEn"));
    item->setNameRu(entry.getString("nameRu"));
    item->setPath(path);
    item->setIcon(entry.getString("icon"));
    return item;
}

// A solution holds blank cells and the six paints only: anything else would
// make a board whose clues no player can meet.
bool isSolutionCell(char c) { return (c >= '0' && c <= '5') || c == '9'; }

ModelGameSelectorItem* readPuzzle(const engine::JsonValue& entry) {
    const int idx = entry.getInt("idx", 0);
    const int build = entry.getInt("build", 1);
    const int width = entry.getInt("width", 0);
    const int height = entry.getInt("height", 0);
    const std::string sequence = entry.getString("sequence");
    if (idx == 0 || width < 1 || height < 1) return nullptr;
    if (static_cast<int64_t>(width) * height != static_cast<int64_t>(sequence.size())) return nullptr;
    if (!std::all_of(sequence.begin(), sequence.end(), isSolutionCell)) return nullptr;
    auto* item = new ModelGameSelectorItem();
    item->setIdx(idx);
    item->setBuild(build);
    item->setWidth(width);
    item->setHeight(height);
    item->setSequence(sequence);
    // The picture's name, shown once it is solved; older lists have none.
    item->setNameEn(entry.getString("nameEn"));
    item->setNameRu(entry.getString("nameRu"));
    return item;
}

}  // namespace

bool parseCatalogueDocument(kServerSideDataResponseState state, const engine::JsonDocument* json,
                            const std::string& path) {
    if (state != kServerSideDataResponseStateSuccess || json == nullptr) return false;
    const engine::JsonValue root = json->root();
    if (root.getString("status", "?") != "success") return false;

    const std::string type = root.getString("type", "?");
    kGameSelectorType selectorType;
    if (type == "packs") {
        selectorType = kGameSelectorTypePacks;
    } else if (type == "puzzles") {
        selectorType = kGameSelectorTypePuzzles;
    } else {
        return false;
    }

    const std::optional<engine::JsonValue> list = root.get("list");
    if (!list || !list->isArray()) return false;

    auto* cfg = new ModelGameSelectorCfg();
    cfg->setType(selectorType);
    cfg->setTitleEn(root.getString("titleEn"));
    cfg->setTitleRu(root.getString("titleRu"));
    cfg->setSubtitleEn(root.getString("subtitleEn"));
    cfg->setSubtitleRu(root.getString("subtitleRu"));

    std::vector<ModelGameSelectorItem*> items;
    for (const engine::JsonValue& entry : list->items()) {
        ModelGameSelectorItem* item =
            selectorType == kGameSelectorTypePacks ? readPack(entry) : readPuzzle(entry);
        if (item != nullptr) items.push_back(item);
    }
    return PuzzleCacheManager::manager()->setData(path, cfg, items);
}
