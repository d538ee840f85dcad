/*
 * Checks file lookup, atomic writing and clean-up of leftovers against real temporary folders.
 * Lookup goes through the search paths under the asset root, then the root itself, then the
 * writable folder, and remembers what it found; relative writes go to the writable folder. The
 * file service is one shared instance, so the fixture points it at fresh folders before each of
 * its tests. Failures are expected back as return values, and the folders are inspected directly
 * to see what was really left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/file_utils.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, since an ofstream cannot. The temporary stream is closed when
// the statement ends, so the text can be read back at once.
void writeText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

class FileUtilsTest : public ::testing::Test {
protected:
    engine::FileUtils& files() { return engine::FileUtils::instance(); }
    tessarine::test::TempFolder writable_;
    tessarine::test::TempFolder assets_;  // made writable too, then replaced below

    // Settings outlive a test in the shared instance, so all three are set again each time. The
    // search paths are relative to the asset root, with the hd folder first so that it wins.
    void SetUp() override {
        files().setWritablePath(writable_.path());
        files().setAssetRoot(assets_.path());
        files().setSearchPaths({"images-hd", "images"});
    }
};

// logo.png exists in both image folders and must come from the hd one. Each of the next three
// names exists in a single place further down the order, so finding it proves that the search gets
// that far.
TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenRootThenWritable) {
    writeText(assets_.file("images/logo.png"), "common");
    writeText(assets_.file("images-hd/logo.png"), "hd");
    writeText(assets_.file("images/only-common.png"), "common");
    writeText(assets_.file("database/local-db-offline.json"), "{}");
    writeText(writable_.file("UserDataLevel1b1.data"), "progress");

    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"logo.png", assets_.file("images-hd/logo.png")},
        {"only-common.png", assets_.file("images/only-common.png")},
        {"database/local-db-offline.json", assets_.file("database/local-db-offline.json")},
        {"UserDataLevel1b1.data", writable_.file("UserDataLevel1b1.data")},
        {"missing.png", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files().fullPathForFilename(c.name), c.expected);
        // Existence must agree with the lookup: an empty result means the file was not found.
        EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty());
    }
    // Absolute paths are taken as they are.
    EXPECT_EQ(files().fullPathForFilename(assets_.file("images/logo.png")), assets_.file("images/logo.png"));
    // An absolute path skips the search but still has to exist.
    EXPECT_EQ(files().fullPathForFilename(assets_.file("nothing")), "");
}

TEST_F(FileUtilsTest, CachedLookupsFollowSearchPathChangesAndPurges) {
    writeText(assets_.file("images/a.png"), "common");
    EXPECT_EQ(files().fullPathForFilename("a.png"), assets_.file("images/a.png"));

    // A better match appearing later is seen only after a purge...
    writeText(assets_.file("images-hd/a.png"), "hd");
    // The hd file now exists and would win a fresh search, so getting the old path proves that the
    // answer came from the cache.
    EXPECT_EQ(files().fullPathForFilename("a.png"), assets_.file("images/a.png"));
    files().purgeCache();
    EXPECT_EQ(files().fullPathForFilename("a.png"), assets_.file("images-hd/a.png"));

    // ...or after the search paths change.
    files().setSearchPaths({"images"});
    // The cached answer was the hd file, which is still on disk. Getting the common one shows that
    // setting the search paths dropped the cache.
    EXPECT_EQ(files().fullPathForFilename("a.png"), assets_.file("images/a.png"));

    // A miss is not remembered: a file added afterwards is found.
    EXPECT_EQ(files().fullPathForFilename("b.png"), "");
    writeText(assets_.file("images/b.png"), "b");
    EXPECT_EQ(files().fullPathForFilename("b.png"), assets_.file("images/b.png"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    // Neither folder in deep/er exists yet, so the first write also has to create them.
    const std::string path = writable_.file("deep/er/EXM-Data.data");
    ASSERT_TRUE(files().writeFileAtomically(path, "first"));
    // The explicit length of 7 keeps the zero byte and the three letters after it; a plain literal
    // would stop at sec. Reading it back shows that content is handled as bytes.
    ASSERT_TRUE(files().writeFileAtomically(path, std::string("sec\0ond", 7)));
    EXPECT_EQ(files().readFile(path), std::string("sec\0ond", 7));
    std::vector<std::string> names;
    // Lists the folder itself, so a temporary left by either write would appear as a second name.
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"EXM-Data.data"});
}

TEST_F(FileUtilsTest, RelativeWritesLandInTheWritableFolder) {
    ASSERT_TRUE(files().writeFileAtomically("deal-cross-v2-summer.png", "png"));
    // The absolute read shows where the relative write landed, and the next line shows that a
    // relative read finds the same file.
    EXPECT_EQ(files().readFile(writable_.file("deal-cross-v2-summer.png")), "png");
    EXPECT_EQ(files().readFile("deal-cross-v2-summer.png"), "png");
    EXPECT_TRUE(files().removeFile("deal-cross-v2-summer.png"));
    // The lookup had already found this file, so its removal must also reach a remembered path.
    // Removing it a second time reports false.
    EXPECT_FALSE(files().isFileExist("deal-cross-v2-summer.png"));
    EXPECT_FALSE(files().removeFile("deal-cross-v2-summer.png"));
}

TEST_F(FileUtilsTest, FailuresAreValues) {
    EXPECT_EQ(files().readFile("no-such-file"), std::nullopt);
    EXPECT_EQ(files().readFile(writable_.path()), std::nullopt);  // a folder is no file
    writeText(writable_.file("plain"), "x");
    // plain is a file, so nothing can be created beneath it. The write must report that rather
    // than throw, and so must createDirectories below.
    EXPECT_FALSE(files().writeFileAtomically(writable_.file("plain/child"), "y"));
    EXPECT_FALSE(files().writeFileAtomically("", "y"));
    EXPECT_FALSE(files().createDirectories(writable_.file("plain/sub")));
    EXPECT_TRUE(files().createDirectories(writable_.file("a/b/c")));
}

TEST_F(FileUtilsTest, FailedReplaceKeepsTheOldContentAndNoTemporary) {
    // A folder in the way: the new file is written, then cannot take its place.
    writeText(writable_.file("taken/inside"), "old");
    // The relative name resolves to the folder taken in the writable folder, which is not empty
    // and cannot be replaced by a file.
    EXPECT_FALSE(files().writeFileAtomically("taken", "new"));
    EXPECT_EQ(files().readFile(writable_.file("taken/inside")), "old");
    // Looks at the level where taken lives and checks the names for the marker that temporaries
    // carry.
    for (const auto& entry : fs::directory_iterator(writable_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// The folder is given without a trailing slash and does not exist yet. Callers can therefore
// append a file name directly to the returned path.
TEST_F(FileUtilsTest, WritablePathEndsInASlashAndIsCreated) {
    const std::string fresh = writable_.file("not-yet");
    files().setWritablePath(fresh);
    EXPECT_EQ(files().getWritablePath(), fresh + "/");
    EXPECT_TRUE(fs::is_directory(fresh));
}

}  // namespace

namespace {

// A pid that surely belongs to no process any more: a child that has exited
// and been reaped.
pid_t deadPid() {
    // The child leaves through _exit, so it runs none of the test program's exit handlers and
    // flushes none of its copied buffers. Until waitpid reaps it, its pid would still count as
    // existing.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

}  // namespace

// A leftover is recognised by a name ending in .tmp-, the writer's pid, a dash and a number, with
// something in front of it. It is removed only if that process is gone. The table changes one of
// these conditions at a time.
TEST_F(FileUtilsTest, StaleTemporariesOfKilledWritersAreRemovedOnlyThose) {
    const std::string dead = std::to_string(deadPid());
    // The parent process is certain to be running and is not this process, so it stands for
    // another live writer.
    const std::string alive = std::to_string(::getppid());
    tessarine::test::TempFolder outside("outside");
    files().setWritablePath(writable_.path());
    writeText(outside.file("settings.plist.tmp-" + dead + "-1"), "outside the data folder");

    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"settings.plist.tmp-" + dead + "-0", true},
        {"progress/UserDataLevel1b1.data.tmp-" + dead + "-17", true},  // subfolders too
        {"settings.plist.tmp-" + alive + "-2", false},                 // its writer still runs
        {"settings.plist.tmp-" + std::to_string(::getpid()) + "-3", false},
        {"settings.plist.tmp-" + dead, false},  // not the writer's pattern
        {"settings.plist.tmp-x-1", false},
        {".tmp-" + dead + "-1", false},
        {"notes.tmp-" + dead + "-1.txt", false},
        {"settings.plist", false},
    };
    // All the files are in place before the single clean-up call, so one pass has to tell them
    // apart. writeText also makes the progress subfolder.
    for (const auto& c : cases) writeText(writable_.file(c.name), "x");
    // A link with the pattern, leading outside: neither it nor its target goes.
    const std::string link = writable_.file("link.plist.tmp-" + dead + "-4");
    // The link's own name fits the pattern with a dead pid, and so does its target's, so only its
    // being a link can spare it.
    fs::create_symlink(outside.file("settings.plist.tmp-" + dead + "-1"), link);

    // Two rows of the table are marked as removed; the link must not be counted.
    EXPECT_EQ(files().removeStaleTemporaries(), 2);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(writable_.file(c.name)), !c.removed) << c.name;
    // is_symlink looks at the link itself, where exists would follow it to the target. The target
    // is checked separately on the next line.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(outside.file("settings.plist.tmp-" + dead + "-1")));
}

namespace {

// Only the host chooses the player's data folder: a program that never chose
// one must not write there.
TEST(FileUtilsUnchosen, WritesIntoAScratchFolderNotThePlayersData) {
    // This folder stands in for the player's data folder. Anything written there during the test
    // would show in the emptiness check at the end.
    tessarine::test::TempFolder xdg("xdg");
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards old serves
    // just to tell whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    auto& files = engine::FileUtils::instance();
    files.setWritablePath("");
    const std::string chosen = files.getWritablePath();
    // Restored before the checks, and unset rather than emptied if it was not there before.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(chosen, (fs::temp_directory_path() / "tessarine-unchosen").string() + "/");
    EXPECT_TRUE(fs::is_empty(xdg.path()));
}

}  // namespace
