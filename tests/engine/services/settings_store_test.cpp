/*
 * Exercises a process-wide settings store that answers from memory and writes a property list on
 * flush. Setters change what the getters see at once, flush puts the values on disk and raises a
 * counter, and after a reset the values come from the file again. Since the store is a singleton,
 * the fixture resets it around each test, and each test has its own temporary folder where the
 * store's file appears.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/file_utils.h"
#include "engine/services/plist.h"
#include "engine/services/settings_store.h"
#include "tests/support/temp_folder.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // The folder member is built before SetUp runs, so the store starts clean with the new folder
    // already in place.
    void SetUp() override { store().reset(); }
    // TearDown runs before the folder member is destroyed, so the store lets go of its values
    // while the folder still exists.
    void TearDown() override { store().reset(); }
    static engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

    tessarine::test::TempFolder folder_;
};

TEST_F(SettingsStoreTest, MissingKeysGiveDefaultsAndSetValuesShowAtOnce) {
    EXPECT_EQ(store().getIntegerForKey("uvm:hints", 50), 50);
    EXPECT_EQ(store().getStringForKey("uvm:Basic:UserID", "none"), "none");
    EXPECT_TRUE(store().getBoolForKey("options.isSoundsEnabled", true));
    // Asking with a default does not store that default.
    EXPECT_FALSE(store().hasKey("uvm:hints"));

    store().setIntegerForKey("uvm:hints", 12);
    store().setBoolForKey("options.isSoundsEnabled", false);
    EXPECT_EQ(store().getIntegerForKey("uvm:hints", 50), 12);
    EXPECT_FALSE(store().getBoolForKey("options.isSoundsEnabled", true));
    // The stored kind converts on request.
    EXPECT_EQ(store().getStringForKey("uvm:hints"), "12");
    // Two setter calls have been made, yet nothing was flushed: writing waits for an explicit
    // flush.
    EXPECT_EQ(store().flushCount(), 0u);
}

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    store().setIntegerForKey("options.lang", 7);
    store().setFloatForKey("volume", 0.3f);
    store().setStringForKey("uvm:Basic:UserID", "123.456:ABCDEF");
    store().setBoolForKey("options.isChessGridEnabled", true);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(store().flushCount(), 1u);

    store().reset();  // as if the process ended
    // No load call is needed after a reset. The default of -1 differs from the stored 7, so a
    // fallback cannot pass for a real read.
    EXPECT_EQ(store().getIntegerForKey("options.lang", -1), 7);
    EXPECT_EQ(store().getFloatForKey("volume", 1.0f), 0.3f);
    EXPECT_EQ(store().getStringForKey("uvm:Basic:UserID"), "123.456:ABCDEF");
    EXPECT_TRUE(store().getBoolForKey("options.isChessGridEnabled", false));

    // The file is a property list of typed values in the writable folder.
    const engine::ValueMap onDisk = engine::readPlist(folder_.file("settings.plist"));
    EXPECT_EQ(onDisk.at("options.lang"), engine::Value(7));
    EXPECT_EQ(onDisk.at("options.isChessGridEnabled"), engine::Value(true));
}

TEST_F(SettingsStoreTest, DamagedFileReadsAsDefaultsAndTheNextFlushReplacesIt) {
    const std::string path = folder_.file("settings.plist");
    // The text stops inside the integer element, after a readable 7. The expected -1 below shows
    // that no partial value is rescued from it.
    std::ofstream(path) << "<plist version=\"1.0\"><dict><key>options.lang</key><integer>7";

    EXPECT_FALSE(store().load(path));
    EXPECT_EQ(store().getIntegerForKey("options.lang", -1), -1);

    store().setIntegerForKey("uvm:hints", 3);
    // The earlier failed load does not block writing; this flush replaces the damaged text.
    ASSERT_TRUE(store().flush());
    store().reset();
    EXPECT_TRUE(store().load(path));
    EXPECT_EQ(store().getIntegerForKey("uvm:hints", 0), 3);
    // The old 7 was not merged into the new file.
    EXPECT_EQ(store().getIntegerForKey("options.lang", -1), -1);
}

TEST_F(SettingsStoreTest, FlushLeavesNoTemporaryFiles) {
    for (int i = 0; i < 5; ++i) {
        // A new value each round gives each flush a change to write.
        store().setIntegerForKey("n", i);
        ASSERT_TRUE(store().flush());
    }
    EXPECT_EQ(store().flushCount(), 5u);
    int files = 0;
    // Five flushes must leave one file, so a leftover under another name fails the name check and
    // the count.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "settings.plist");
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsStoreTest, SetFileSwitchesFilesAndRemoveKeyForgets) {
    store().setIntegerForKey("a", 1);
    ASSERT_TRUE(store().flush());
    // The store takes a bare file name and resolves it inside the writable folder.
    store().setFile("other.plist");
    EXPECT_EQ(store().getFile(), folder_.file("other.plist"));
    // "a" was flushed to the previous file, and the new file does not exist yet, so the store
    // starts empty.
    EXPECT_FALSE(store().hasKey("a"));
    store().setIntegerForKey("b", 2);
    // The key is removed before any flush, so this covers a value held in memory alone.
    store().removeKey("b");
    EXPECT_EQ(store().getIntegerForKey("b", -1), -1);
}

}  // namespace
