#include "managers/catalogue_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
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

std::shared_ptr<ModelGameSelectorItem> readPack(const engine::JsonView& entry) {
    const EntryFields f = readEntry(entry);
    if (f.idx == 0 || f.path.empty()) return nullptr;
    auto item = std::make_shared<ModelGameSelectorItem>();
    item->setIdx(f.idx);
    item->setNameEn(std::string(f.nameEn));
    item->setNameRu(std::string(f.nameRu));
    item->setPath(std::string(f.path));
    item->setIcon(std::string(f.icon));
    return item;
}

// A solution holds blank cells and the six paints only: anything else would
// make a board whose clues no player can meet.
bool isSolutionCell(unsigned char c) { return static_cast<unsigned char>(c - '0') <= 5 || c == '9'; }

// Copies the cells to `out` and tells whether all of them are solution cells,
// in one pass over them (a 30 x 30 list has 900 per entry), sixteen at a time
// with the compiler's vector types (plain words where the machine has no
// vector unit); the tail goes cell by cell.
bool copySolutionCells(std::string_view cells, char* out) {
    using Cells = unsigned char __attribute__((vector_size(16)));
    constexpr size_t kWidth = sizeof(Cells);
    const char* in = cells.data();
    Cells bad = {};
    size_t i = 0;
    for (; i + kWidth <= cells.size(); i += kWidth) {
        Cells c;
        std::memcpy(&c, in + i, kWidth);
        std::memcpy(out + i, &c, kWidth);
        const Cells fromZero = c - static_cast<unsigned char>('0');
        bad |= ~(reinterpret_cast<Cells>(fromZero <= 5) | reinterpret_cast<Cells>(c == '9'));
    }
    std::uint64_t words[2];
    std::memcpy(words, &bad, sizeof words);
    if ((words[0] | words[1]) != 0) return false;
    for (; i < cells.size(); ++i) {
        out[i] = in[i];
        if (!isSolutionCell(static_cast<unsigned char>(in[i]))) return false;
    }
    return true;
}

// Everything but the cells' values, which are checked as they are copied.
bool hasPuzzleShape(const EntryFields& f) {
    if (f.idx == 0 || f.width < 1 || f.height < 1) return false;
    if (!ModelGameSelectorItem::fitsLargestSide(f.width, f.height)) return false;
    return static_cast<int64_t>(f.width) * f.height == static_cast<int64_t>(f.sequence.size());
}

// The entries of a puzzle list, their solutions copied side by side into one
// buffer they share: first the members of every entry are read (views into
// the document), then the buffer is made once at its full size.
void readPuzzles(const engine::JsonView& list, std::vector<std::shared_ptr<ModelGameSelectorItem>>& items) {
    std::vector<EntryFields> entries;
    size_t cells = 0;
    list.forEachItem([&](const engine::JsonView& entry) {
        EntryFields f = readEntry(entry);
        if (!hasPuzzleShape(f)) return;
        cells += f.sequence.size();
        entries.push_back(f);
    });
    if (entries.empty()) return;
    std::shared_ptr<char[]> buffer(new char[cells]);
    size_t used = 0;
    for (const EntryFields& f : entries) {
        if (!copySolutionCells(f.sequence, buffer.get() + used)) continue;
        auto item = std::make_shared<ModelGameSelectorItem>();
        item->setIdx(f.idx);
        item->setBuild(f.build);
        item->setWidth(f.width);
        item->setHeight(f.height);
        item->setSharedSequence(buffer, f.sequence.size(), used);
        // The picture's name, shown once it is solved; older lists have none.
        item->setNameEn(std::string(f.nameEn));
        item->setNameRu(std::string(f.nameRu));
        items.push_back(std::move(item));
        used += f.sequence.size();
    }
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

    auto cfg = std::make_shared<ModelGameSelectorCfg>();
    cfg->setType(selectorType);
    cfg->setTitleEn(root.getString("titleEn"));
    cfg->setTitleRu(root.getString("titleRu"));
    cfg->setSubtitleEn(root.getString("subtitleEn"));
    cfg->setSubtitleRu(root.getString("subtitleRu"));

    std::vector<std::shared_ptr<ModelGameSelectorItem>> items;
    items.reserve(list->size());
    if (selectorType == kGameSelectorTypePacks) {
        list->view().forEachItem([&](const engine::JsonView& entry) {
            if (auto item = readPack(entry)) items.push_back(std::move(item));
        });
    } else {
        readPuzzles(list->view(), items);
    }
    return PuzzleCacheManager::manager()->setData(path, std::move(cfg), std::move(items));
}
