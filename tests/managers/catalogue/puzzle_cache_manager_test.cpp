/*
 * Checks the two stores behind one process-wide manager: puzzle lists kept in memory by path, and
 * the last puzzle opened, kept in a file. The list tests work on the shared object directly and
 * clear it when they finish. The file tests use a fixture that moves the writable path to a
 * temporary folder, so each begins with no saved puzzle. Bad documents are written past the
 * manager, straight to the file it loads, to show that loading validates what it reads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/temp_folder.h"
#include "engine/services/file_utils.h"
#include "lib/storage.h"
#include "managers/puzzle_cache_manager.h"

namespace {

class LastUsedPuzzle : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<tessarine::test::TempFolder>("catalogue");
        // A fatal failure here skips the test body, before the writable path has been pointed at
        // an empty name.
        ASSERT_FALSE(folder_->path().empty());
        dir_ = folder_->path();
        engine::FileUtils::instance().setWritablePath(dir_);
    }
    void TearDown() override {
        // The shared path is moved off the folder before the folder's owner is released, so the
        // singleton is not left pointing at it.
        engine::FileUtils::instance().setWritablePath("/tmp/tessarine-catalogue-idle");
        folder_.reset();
    }

    // Writes the saved puzzle's keys without going through the manager, so a test can store values
    // that do not fit together. A failed assertion leaves only this helper; the calling test
    // carries on.
    static void writeDocument(int idx, int build, int width, int height, const std::string& seq) {
        morvane::Storage storage;
        storage.setValue("idx", idx);
        storage.setValue("build", build);
        storage.setValue("width", width);
        storage.setValue("height", height);
        storage.setValue("seq", seq);
        ASSERT_TRUE(storage.saveDataToFile("PZM-LastGameSelectorItem"));
    }

    PuzzleCacheManager* cache = PuzzleCacheManager::manager();

private:
    std::string dir_;
    std::unique_ptr<tessarine::test::TempFolder> folder_;
};

}  // namespace

TEST(PuzzleCacheManager, StoresAndCopiesLists) {
    auto* cache = PuzzleCacheManager::manager();
    // The cache lives for the whole process: a path of this run only.
    static int run = 0;
    const std::string path = "cache-test-store-" + std::to_string(++run);
    EXPECT_FALSE(cache->isDataExists(path));
    EXPECT_EQ(cache->getDataCfg(path), nullptr);
    EXPECT_TRUE(cache->getDataListItems(path).empty());

    auto cfg = std::make_shared<ModelGameSelectorCfg>();
    auto first = std::make_shared<ModelGameSelectorItem>();
    first->setIdx(1);
    std::vector<std::shared_ptr<ModelGameSelectorItem>> items{first};
    ASSERT_TRUE(cache->setData(path, cfg, items));
    items.clear();  // the cache keeps its own vector
    EXPECT_TRUE(cache->isDataExists(path));
    // The very same object comes back, not a copy of the settings.
    EXPECT_EQ(cache->getDataCfg(path), cfg);
    auto copy = cache->getDataListItems(path);
    ASSERT_EQ(copy.size(), 1u);
    // Changes only the returned vector. The cached list must still hold one entry, not two.
    copy.push_back(nullptr);
    EXPECT_EQ(cache->getDataListItems(path).size(), 1u);
    cache->clearAll();
}

TEST(PuzzleCacheManager, AReplacedListLivesOnlyForThoseStillHoldingIt) {
    auto* cache = PuzzleCacheManager::manager();
    const std::string path = "cache-test-replace";
    // Weak pointers watch the objects without keeping them alive, so they show when the cache lets
    // go.
    std::weak_ptr<ModelGameSelectorCfg> oldCfg;
    std::weak_ptr<ModelGameSelectorItem> dropped;
    std::shared_ptr<ModelGameSelectorItem> held;
    {
        // These local owners end with the block. After it the cache alone holds the settings and
        // the first entry, while the second is also held outside.
        auto cfg = std::make_shared<ModelGameSelectorCfg>();
        auto a = std::make_shared<ModelGameSelectorItem>();
        auto b = std::make_shared<ModelGameSelectorItem>();
        b->setIdx(2);
        oldCfg = cfg;
        dropped = a;
        held = b;
        // One entry named twice: held twice, freed once.
        ASSERT_TRUE(cache->setData(path, cfg, {a, b, a}));
    }
    // Storing an empty list under the same path releases both references to the repeated entry, so
    // it expires. The other entry survives through the outside pointer alone, which is why its
    // count is 1.
    ASSERT_TRUE(cache->setData(path, std::make_shared<ModelGameSelectorCfg>(), {}));
    EXPECT_TRUE(oldCfg.expired());
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(held->getIdx(), 2);
    EXPECT_EQ(held.use_count(), 1);

    // Letting go of everything leaves what is held elsewhere alone.
    ASSERT_TRUE(cache->setData(path, std::make_shared<ModelGameSelectorCfg>(), {held}));
    cache->clearAll();
    EXPECT_FALSE(cache->isDataExists(path));
    EXPECT_EQ(cache->getDataCfg(path), nullptr);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(PuzzleCacheManager, TotalCountAndFileName) {
    auto* cache = PuzzleCacheManager::manager();
    // The count is shared by the whole process, so it is remembered here and put back below for
    // the tests that follow.
    const int before = cache->getTotalPuzzlesCount();
    cache->setTotalPuzzlesCount(1010);
    EXPECT_EQ(cache->getTotalPuzzlesCount(), 1010);
    cache->setTotalPuzzlesCount(before);
    EXPECT_EQ(cache->getLastUsedGameSelectorItemFilename(), "PZM-LastGameSelectorItem");
}

TEST_F(LastUsedPuzzle, RoundTripKeepsThePuzzleButNotThePack) {
    EXPECT_FALSE(cache->isLastUsedGameSelectorItemExists());
    EXPECT_EQ(cache->loadLastUsedGameSelectorItem(), nullptr);

    ModelGameSelectorItem item;
    item.setIdx(11601);
    item.setBuild(2);
    item.setWidth(3);
    item.setHeight(2);
    // Six cells for 3 x 2: the length has to equal width times height, or the load would return
    // null.
    item.setSequence("109000");
    item.setNameEn("Name");
    item.setPath("online-city");
    item.setIcon("icon");
    ASSERT_TRUE(cache->saveLastUsedGameSelectorItem(&item));
    EXPECT_TRUE(cache->isLastUsedGameSelectorItemExists());

    std::shared_ptr<ModelGameSelectorItem> loaded = cache->loadLastUsedGameSelectorItem();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getIdx(), 11601);
    EXPECT_EQ(loaded->getBuild(), 2);
    EXPECT_EQ(loaded->getWidth(), 3);
    EXPECT_EQ(loaded->getHeight(), 2);
    EXPECT_EQ(loaded->getSequence(), "109000");
    // The picture's name comes back: a puzzle continued shows it when solved.
    EXPECT_EQ(loaded->getNameEn(), "Name");
    EXPECT_EQ(loaded->getNameRu(), "");
    // Path and icon were set before saving yet come back empty: they describe the pack, which is
    // not kept.
    EXPECT_EQ(loaded->getPath(), "");
    EXPECT_EQ(loaded->getIcon(), "");

    // The next puzzle opened replaces it.
    item.setIdx(5);
    // There is a single slot, so the second save overwrites the first puzzle.
    ASSERT_TRUE(cache->saveLastUsedGameSelectorItem(&item));
    loaded = cache->loadLastUsedGameSelectorItem();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getIdx(), 5);
}

TEST_F(LastUsedPuzzle, InconsistentDocumentsLoadAsNull) {
    struct Case {
        const char* name;
        int idx, build, width, height;
        std::string seq;
    };
    // Some cases pass a plain length check and need a rule of their own. -1 x -1 gives 1, matching
    // its one character; width 0 gives 0, matching the empty text; and 100 x 1 matches its 100
    // characters, so only the limit on a side rejects it.
    const Case cases[] = {
        {"24 characters for 5 x 5", 1, 1, 5, 5, std::string(24, '1')},
        {"idx 0", 0, 1, 1, 1, "1"},
        {"build 0", 1, 0, 1, 1, "1"},
        {"width 0", 1, 1, 0, 1, ""},
        {"height 0", 1, 1, 1, 0, ""},
        {"empty sequence", 1, 1, 1, 1, ""},
        {"negative sizes", 1, 1, -1, -1, "1"},
        {"wider than the largest side", 1, 1, 100, 1, std::string(100, '1')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDocument(c.idx, c.build, c.width, c.height, c.seq);
        // Existence depends on the file alone, not on its contents, so callers must still check
        // the loaded pointer for null.
        EXPECT_TRUE(cache->isLastUsedGameSelectorItemExists());
        EXPECT_EQ(cache->loadLastUsedGameSelectorItem(), nullptr);
    }
    // A document with a missing value: the default 0 makes it null too.
    morvane::Storage partial;
    // Build, width and height are left out. They read as 0, and a zero in those is refused just as
    // in the cases above.
    partial.setValue("idx", 3);
    partial.setValue("seq", "1");
    ASSERT_TRUE(partial.saveDataToFile("PZM-LastGameSelectorItem"));
    EXPECT_EQ(cache->loadLastUsedGameSelectorItem(), nullptr);
}

TEST_F(LastUsedPuzzle, DamagedFileIsNoPuzzle) {
    // Raw bytes go to the exact file the manager loads. The file exists but yields no keys, so the
    // result is null and not a puzzle made of defaults.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(
        morvane::Storage::getDataFilePath("PZM-LastGameSelectorItem"), "not a property list \x01\x02"));
    EXPECT_EQ(cache->loadLastUsedGameSelectorItem(), nullptr);
}
