#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/file_utils.h"
#include "engine/services/json.h"
#include "managers/catalogue_parser.h"
#include "managers/puzzle_cache_manager.h"
#include "models/model_level.h"

namespace {

// Every test stores under a path of its own: the cache lives for the whole
// process, as it does in the game.
std::string uniquePath(const std::string& stem) {
    static int counter = 0;
    return "test-" + stem + "-" + std::to_string(++counter);
}

std::shared_ptr<engine::JsonDocument> doc(const std::string& text) {
    auto parsed = engine::JsonDocument::parse(text);
    EXPECT_NE(parsed, nullptr) << text;
    return parsed;
}

const char* const kPuzzles = R"({"status":"success","type":"puzzles","titleEn":"Small","titleRu":"Малые",
  "subtitleEn":"5 x 5","subtitleRu":"5 на 5","list":[
  {"idx":7,"build":3,"width":2,"height":2,"sequence":"0110","nameEn":"Bridge","nameRu":"Мостик"},
  {"idx":8,"width":3,"height":1,"sequence":"101"},
  {"idx":9,"width":10,"height":10,"sequence":"%SEQ99%"},
  {"idx":0,"width":1,"height":1,"sequence":"1"},
  {"idx":10,"width":0,"height":4,"sequence":""},
  {"idx":11,"width":-2,"height":-2,"sequence":"1111"},
  {"idx":"12","width":1,"height":1,"sequence":"1"},
  {"idx":13,"width":1,"height":1,"sequence":5},
  {"idx":15,"width":2,"height":1,"sequence":"16"},
  {"idx":16,"width":2,"height":1,"sequence":"1?"},
  {"idx":17,"width":3,"height":1,"sequence":"7 8"},
  "not an object",
  {"idx":14,"width":1,"height":2,"sequence":"19"},
  {"idx":15,"width":1,"height":1,"sequence":"5","idx":0,"sequence":"55"}]})";

std::string puzzlesDocument() {
    std::string text = kPuzzles;
    text.replace(text.find("%SEQ99%"), 7, std::string(99, '1'));
    return text;
}

}  // namespace

TEST(CatalogueParser, PuzzleListKeepsValidEntriesInOrderWithDefaults) {
    const std::string path = uniquePath("puzzles");
    auto json = doc(puzzlesDocument());
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path));

    auto* cache = PuzzleCacheManager::manager();
    ASSERT_TRUE(cache->isDataExists(path));
    const auto cfg = cache->getDataCfg(path);
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->getType(), kGameSelectorTypePuzzles);
    EXPECT_EQ(cfg->getTitleEn(), "Small");
    EXPECT_EQ(cfg->getTitleRu(), "Малые");
    EXPECT_EQ(cfg->getSubtitleEn(), "5 x 5");
    EXPECT_EQ(cfg->getSubtitleRu(), "5 на 5");

    const auto items = cache->getDataListItems(path);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->getIdx(), 7);
    EXPECT_EQ(items[0]->getBuild(), 3);
    EXPECT_EQ(items[0]->getWidth(), 2);
    EXPECT_EQ(items[0]->getHeight(), 2);
    EXPECT_EQ(items[0]->getSequence(), "0110");
    EXPECT_EQ(items[0]->getName(false), "Bridge");
    EXPECT_EQ(items[0]->getName(true), "Мостик");
    // No "build": the first revision; no names: none to show.
    EXPECT_EQ(items[1]->getIdx(), 8);
    EXPECT_EQ(items[1]->getBuild(), 1);
    EXPECT_EQ(items[1]->getName(true), "");
    // 99 characters for 10 x 10, idx 0, zero and negative sizes, members of
    // the wrong type, cells other than 0-5 and 9, and a non-object are all
    // dropped.
    EXPECT_EQ(items[2]->getIdx(), 14);
    EXPECT_EQ(items[2]->getSequence(), "19");
    // A member named twice: the first one counts.
    EXPECT_EQ(items[3]->getIdx(), 15);
    EXPECT_EQ(items[3]->getSequence(), "5");
}

TEST(CatalogueParser, PackListDropsEntriesWithoutPathOrIndex) {
    const std::string path = uniquePath("packs");
    auto json = doc(R"({"status":"success","type":"packs","list":[
      {"idx":1,"nameEn":"One","nameRu":"Один","path":"p-one","icon":"i-one"},
      {"idx":2,"nameEn":"No path"},
      {"idx":0,"path":"p-zero"},
      {"idx":3,"nameEn":"No icon","path":"p-three"},
      {"idx":4,"path":""}]})");
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path));

    auto* cache = PuzzleCacheManager::manager();
    EXPECT_EQ(cache->getDataCfg(path)->getType(), kGameSelectorTypePacks);
    EXPECT_EQ(cache->getDataCfg(path)->getTitleEn(), "");
    const auto items = cache->getDataListItems(path);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getIdx(), 1);
    EXPECT_EQ(items[0]->getNameEn(), "One");
    EXPECT_EQ(items[0]->getNameRu(), "Один");
    EXPECT_EQ(items[0]->getPath(), "p-one");
    EXPECT_EQ(items[0]->getIcon(), "i-one");
    EXPECT_EQ(items[1]->getIdx(), 3);
    EXPECT_EQ(items[1]->getIcon(), "");
}

TEST(CatalogueParser, AcceptsADocumentWhoseEntriesAllFail) {
    const std::string path = uniquePath("empty");
    auto json = doc(R"({"status":"success","type":"puzzles","list":[{"idx":0}]})");
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path));
    EXPECT_TRUE(PuzzleCacheManager::manager()->isDataExists(path));
    EXPECT_TRUE(PuzzleCacheManager::manager()->getDataListItems(path).empty());
}

TEST(CatalogueParser, SequencesHoldOnlyCellValuesWherever) {
    // Long sequences are checked sixteen characters at a time, the rest one
    // by one: every wrong character must be caught in both parts.
    const std::string good = "0123459901234599012";  // 19 cells
    ASSERT_EQ(good.size(), 19u);
    std::string list;
    int idx = 100;
    std::vector<std::string> sequences = {good};
    for (const size_t at : {size_t{0}, size_t{7}, size_t{8}, size_t{15}, size_t{17}}) {
        for (const char* wrong : {"6", "8", "/", ":"}) {
            std::string s = good;
            s.replace(at, 1, wrong);
            sequences.push_back(s);
        }
        // Not ASCII: two bytes in place of two cells, the length unchanged.
        sequences.push_back(good.substr(0, at) + "\u00e9" + good.substr(at + 2));
    }
    for (const std::string& s : sequences) {
        list += std::string(list.empty() ? "" : ",") + R"({"idx":)" + std::to_string(idx++) +
                R"(,"width":19,"height":1,"sequence":")" + s + R"("})";
    }
    const std::string path = uniquePath("cells");
    auto json = doc(R"({"status":"success","type":"puzzles","list":[)" + list + "]}");
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path));
    const auto items = PuzzleCacheManager::manager()->getDataListItems(path);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->getSequence(), good);
}

TEST(CatalogueParser, PuzzlesBeyondTheLargestSideAreDropped) {
    // A 1 x 100000 entry once made a board that took seconds per frame.
    const auto entry = [](int idx, int width, int height) {
        return R"({"idx":)" + std::to_string(idx) + R"(,"width":)" + std::to_string(width) + R"(,"height":)" +
               std::to_string(height) + R"(,"sequence":")" + std::string(static_cast<size_t>(width) * height, '1') +
               R"("})";
    };
    const std::string path = uniquePath("largest");
    auto json = doc(R"({"status":"success","type":"puzzles","list":[)" + entry(1, 99, 99) + "," + entry(2, 100, 1) +
                    "," + entry(3, 1, 100) + "," + entry(4, 1, 100000) + "," + entry(5, 99, 1) + "]}");
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path));
    std::vector<int> kept;
    for (const auto& item : PuzzleCacheManager::manager()->getDataListItems(path)) kept.push_back(item->getIdx());
    EXPECT_EQ(kept, (std::vector<int>{1, 5}));
}

TEST(CatalogueParser, SolutionsOutliveTheirListAndItsDocument) {
    // The entries of one list share their solutions' buffer: an entry of a
    // replaced list, and a copy of an entry whose list is freed, still read
    // their own cells, as do the entries of the list that replaced them.
    const std::string path = uniquePath("lifetime");
    auto* cache = PuzzleCacheManager::manager();
    const std::string tall = std::string(40, '1') + std::string(40, '9');
    auto first = doc(R"({"status":"success","type":"puzzles","list":[{"idx":1,"width":2,"height":1,"sequence":"05"},)"
                     R"({"idx":2,"width":8,"height":10,"sequence":")" + tall + R"("}]})");
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, first.get(), path));
    const auto replaced = cache->getDataListItems(path);
    ASSERT_EQ(replaced.size(), 2u);
    first.reset();

    auto second = doc(R"({"status":"success","type":"puzzles","list":[{"idx":3,"width":3,"height":1,"sequence":"123"}]})");
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, second.get(), path));
    second.reset();
    EXPECT_EQ(replaced[0]->getSequence(), "05");
    EXPECT_EQ(replaced[1]->getSequence(), tall);
    ASSERT_EQ(cache->getDataListItems(path).size(), 1u);
    EXPECT_EQ(cache->getDataListItems(path)[0]->getSequence(), "123");

    // As the last puzzle opened is kept: a copy made before the lists go.
    const ModelGameSelectorItem kept = *replaced[1];
    const ModelGameSelectorItem current = *cache->getDataListItems(path)[0];
    cache->clearAll();  // the sanitizer run fails below on a use after free
    EXPECT_EQ(kept.getSequence(), tall);
    EXPECT_EQ(kept.getIdx(), 2);
    EXPECT_EQ(current.getSequence(), "123");
}

TEST(CatalogueParser, EachRefreshFreesTheListBeforeItButThePuzzleInPlay) {
    // An online list refreshed again and again over a long session: every
    // refresh lets go of the list it replaces, all but the entry of the
    // puzzle in play, which lives as long as its model and its board's copy.
    const std::string path = uniquePath("refresh");
    auto* cache = PuzzleCacheManager::manager();
    const auto refresh = [&](int round) {
        std::string list;
        for (int i = 0; i < 3; ++i) {
            list += std::string(i == 0 ? "" : ",") + R"({"idx":)" + std::to_string(round * 10 + i + 1) +
                    R"(,"width":2,"height":1,"sequence":")" + std::to_string(round % 5) + std::to_string(i) + R"("})";
        }
        auto json = doc(R"({"status":"success","type":"puzzles","list":[)" + list + "]}");
        ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path));
    };
    refresh(0);
    auto playing = std::make_unique<ModelLevel>();
    ASSERT_TRUE(playing->initWithGameSelectorItem(cache->getDataListItems(path)[1]));
    const std::weak_ptr<ModelGameSelectorItem> inPlay = cache->getDataListItems(path)[1];
    for (int round = 1; round <= 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::weak_ptr<ModelGameSelectorItem>> before;
        for (const auto& item : cache->getDataListItems(path)) before.push_back(item);
        const std::weak_ptr<ModelGameSelectorCfg> beforeCfg = cache->getDataCfg(path);
        refresh(round);
        EXPECT_TRUE(beforeCfg.expired());
        for (const auto& item : before) {
            if (const auto alive = item.lock()) {
                EXPECT_EQ(alive.get(), playing->getItem());
            }
        }
        ASSERT_FALSE(inPlay.expired());
        // The sanitizer run fails here on a use after free.
        EXPECT_EQ(playing->getItem()->getSequence(), "01");
        EXPECT_EQ(playing->getItem()->getIdx(), 2);
        ASSERT_EQ(cache->getDataListItems(path).size(), 3u);
        EXPECT_EQ(cache->getDataListItems(path)[2]->getIdx(), round * 10 + 3);
    }
    auto board = std::make_unique<ModelLevel>(playing.get());
    playing.reset();
    EXPECT_EQ(board->getEtalonSequence(), "01");
    EXPECT_FALSE(inPlay.expired());
    board.reset();
    EXPECT_TRUE(inPlay.expired());
}

TEST(CatalogueParser, RejectsWholeDocuments) {
    struct Case {
        const char* name;
        kServerSideDataResponseState state;
        const char* text;  // null: no document
    };
    const Case cases[] = {
        {"failed request", kServerSideDataResponseStateFailed, R"({"status":"success","type":"packs","list":[]})"},
        {"no document", kServerSideDataResponseStateSuccess, nullptr},
        {"other status", kServerSideDataResponseStateSuccess,
         R"({"status":"failed","type":"packs","list":[{"idx":1,"path":"a"}]})"},
        {"no status", kServerSideDataResponseStateSuccess, R"({"type":"packs","list":[]})"},
        {"singular type", kServerSideDataResponseStateSuccess, R"({"status":"success","type":"pack","list":[]})"},
        {"no type", kServerSideDataResponseStateSuccess, R"({"status":"success","list":[]})"},
        {"no list", kServerSideDataResponseStateSuccess, R"({"status":"success","type":"puzzles"})"},
        {"list not an array", kServerSideDataResponseStateSuccess,
         R"({"status":"success","type":"puzzles","list":{"idx":1}})"},
        {"root not an object", kServerSideDataResponseStateSuccess, R"([1,2,3])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = uniquePath("rejected");
        std::shared_ptr<engine::JsonDocument> json;
        if (c.text != nullptr) json = doc(c.text);
        EXPECT_FALSE(parseCatalogueDocument(c.state, json.get(), path));
        EXPECT_FALSE(PuzzleCacheManager::manager()->isDataExists(path));
        EXPECT_EQ(PuzzleCacheManager::manager()->getDataCfg(path), nullptr);
    }
}

TEST(CatalogueParser, ShippedOfflineDocumentsParse) {
    // Every local database file is a document the parse accepts, and every
    // pack of the offline root has a file of its own.
    auto& files = engine::FileUtils::instance();
    const auto root = files.readFile(std::string(TESSARINE_ASSETS_DIR) + "/database/local-db-offline.json");
    ASSERT_TRUE(root.has_value());
    auto json = doc(*root);
    const std::string rootPath = uniquePath("offline");
    ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), rootPath));
    const auto packs = PuzzleCacheManager::manager()->getDataListItems(rootPath);
    ASSERT_FALSE(packs.empty());
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack->getPath());
        const auto text =
            files.readFile(std::string(TESSARINE_ASSETS_DIR) + "/database/local-db-" + pack->getPath() + ".json");
        ASSERT_TRUE(text.has_value());
        auto packJson = doc(*text);
        const std::string packPath = uniquePath(pack->getPath());
        ASSERT_TRUE(parseCatalogueDocument(kServerSideDataResponseStateSuccess, packJson.get(), packPath));
        EXPECT_EQ(PuzzleCacheManager::manager()->getDataCfg(packPath)->getType(), kGameSelectorTypePuzzles);
        const auto puzzles = PuzzleCacheManager::manager()->getDataListItems(packPath);
        EXPECT_FALSE(puzzles.empty());
        // The complete scene shows the picture's name: every shipped one has both.
        for (const auto& puzzle : puzzles) {
            EXPECT_FALSE(puzzle->getNameEn().empty()) << puzzle->getIdx();
            EXPECT_FALSE(puzzle->getNameRu().empty()) << puzzle->getIdx();
        }
    }
}
