#include "managers/catalogue_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/services/json.h"
#include "managers/puzzle_cache_manager.h"

namespace {

// The members an entry may have. Each entry's members are read in one pass
// (a lookup per name would scan the entry once per member); when a name comes
// twice the first one counts, as a lookup by name would find it.
struct EntryFields {
    enum Field : unsigned { kIdx = 1, kBuild = 2, kWidth = 4, kHeight = 8, kSequence = 16, kPath = 32,
                            kNameEn = 64, kNameRu = 128, kIcon = 256 };
    unsigned seen = 0;
    int idx = 0, build = 1, width = 0, height = 0;
    std::string_view sequence, path, nameEn, nameRu, icon;

    // A member of the wrong JSON type reads as absent: a number where a name
    // is expected gives the empty name, a text where a number is expected
    // gives the default, and the usual rules then drop the entry where it
    // matters.
    void read(std::string_view key, const engine::JsonView& value) {
        const auto number = [&](Field field, int& slot) {
            if (seen & field) return;
            seen |= field;
            slot = value.asInt().value_or(slot);
        };
        const auto text = [&](Field field, std::string_view& slot) {
            if (seen & field) return;
            seen |= field;
            slot = value.asStringView().value_or(std::string_view());
        };
        if (key == "idx") number(kIdx, idx);
        else if (key == "build") number(kBuild, build);
        else if (key == "width") number(kWidth, width);
        else if (key == "height") number(kHeight, height);
        else if (key == "sequence") text(kSequence, sequence);
        else if (key == "path") text(kPath, path);
        else if (key == "nameEn") text(kNameEn, nameEn);
        else if (key == "nameRu") text(kNameRu, nameRu);
        else if (key == "icon") text(kIcon, icon);
    }
};

EntryFields readEntry(const engine::JsonView& entry) {
    EntryFields fields;
    entry.forEachMember([&fields](std::string_view key, const engine::JsonView& value) { fields.read(key, value); });
    return fields;
}

ModelGameSelectorItem* readPack(const engine::JsonView& entry) {
    const EntryFields f = readEntry(entry);
    if (f.idx == 0 || f.path.empty()) return nullptr;
    auto* item = new ModelGameSelectorItem;
    item->setIdx(f.idx);
    item->setNameEn(std::string(f.nameEn));
    item->setNameRu(std::string(f.nameRu));
    item->setPath(std::string(f.path));
    item->setIcon(std::string(f.icon));
    return item;
}

// A solution holds blank cells and the six paints only: anything else would
// make a board whose clues no player can meet.
bool isSolutionCell(char c) { return (c >= '0' && c <= '5') || c == '9'; }

// Eight characters at a time (a 30 x 30 list has 900 per entry): a byte is
// a cell when it is ASCII and either within '0'..'5' or '9'.
bool allSolutionCells(std::string_view cells) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull, kLow = 0x7f7f7f7f7f7f7f7full;
    size_t i = 0;
    for (; i + 8 <= cells.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, cells.data() + i, 8);
        if (w & kHigh) return false;
        // With every byte below 0x80 these sums carry into no other byte.
        const std::uint64_t atLeast0 = (w + kOnes * (0x80 - '0')) & kHigh;
        const std::uint64_t above5 = (w + kOnes * (0x80 - '6')) & kHigh;
        const std::uint64_t nine = w ^ (kOnes * '9');
        const std::uint64_t isNine = ~(((nine & kLow) + kLow) | nine | kLow);
        if (((atLeast0 & ~above5) | isNine) != kHigh) return false;
    }
    for (; i < cells.size(); ++i) {
        if (!isSolutionCell(cells[i])) return false;
    }
    return true;
}

ModelGameSelectorItem* readPuzzle(const engine::JsonView& entry) {
    const EntryFields f = readEntry(entry);
    if (f.idx == 0 || f.width < 1 || f.height < 1) return nullptr;
    if (static_cast<int64_t>(f.width) * f.height != static_cast<int64_t>(f.sequence.size())) return nullptr;
    if (!allSolutionCells(f.sequence)) return nullptr;
    auto* item = new ModelGameSelectorItem;
    item->setIdx(f.idx);
    item->setBuild(f.build);
    item->setWidth(f.width);
    item->setHeight(f.height);
    item->setSequence(std::string(f.sequence));
    // The picture's name, shown once it is solved; older lists have none.
    item->setNameEn(std::string(f.nameEn));
    item->setNameRu(std::string(f.nameRu));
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
    items.reserve(list->size());
    list->view().forEachItem([&](const engine::JsonView& entry) {
        ModelGameSelectorItem* item = selectorType == kGameSelectorTypePacks ? readPack(entry) : readPuzzle(entry);
        if (item != nullptr) items.push_back(item);
    });
    return PuzzleCacheManager::manager()->setData(path, cfg, items);
}
