/*
 * Checks how a level's progress is saved, read back, undone, redone and reset. Progress lies in a
 * file named after the level index, the build and, above zero, the user's generation. Opening a
 * level reads that file, and a missing or unusable one leaves the level fresh, so the tests write
 * the file before they open the level. Copying a level reads the file as well, which lets a test
 * tell saved progress from progress held in memory.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/services/file_utils.h"
#include "engine/services/value.h"
#include "lib/storage.h"
#include "managers/options_manager.h"
#include "models/model_level.h"
#include "models_fixture.h"

namespace {

// Five rows of five cells, stored row by row, so cell {x, y} is at index y * 5 + x.
constexpr const char* kSolution = "0100011101111101010010100";

// Turns the stored values into plain integers in the same order, so that a test can compare the
// whole list at once.
std::vector<int> tagsOf(const ModelLevel& level) {
    std::vector<int> tags;
    for (const auto& v : level.getCondsOff()) tags.push_back(v.asInt());
    return tags;
}

class ModelLevelProgressTest : public ModelsFixture {
protected:
    // Built on first use and then shared, so that levels opened with it hold the same entry and a
    // test can compare pointers. Index 17 and build 2 give the file name that the helpers below
    // write to.
    const std::shared_ptr<ModelGameSelectorItem>& item() { return item_ ? item_ : (item_ = makeItem(17, 2, 5, 5, kSolution)); }

    // The document as a storage would write it, so the damaged cases can
    // vary one key at a time.
    void writeProgress(const morvane::Storage& storage) {
        // ASSERT needs a function returning void, as this one does.
        ASSERT_TRUE(storage.saveDataToFile("UserDataLevel17b2"));
    }
    // Writes bytes to the level's own path without going through the storage's format, so a test
    // can leave something there that does not parse.
    void writeRaw(const std::string& bytes) {
        ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(
            morvane::Storage::getDataFilePath("UserDataLevel17b2"), bytes));
    }
    // Every value here differs from a fresh level's, so if a damaged file were taken over in part,
    // expectFresh would notice it.
    morvane::Storage goodProgress() {
        morvane::Storage s;
        s.setValue("build", 2);
        s.setValue("seq", std::string("1???????????????????????0"));
        s.setValue("usedStars", 3);
        s.setValue("condsOff", engine::ValueVector{engine::Value(2000001)});
        s.setValue("spendtime", 12.5f);
        return s;
    }
    // Fresh means all cells undecided, no crossed-out clues, no stars, no time and nothing to
    // undo. The level must be 5 x 5, since 25 cells are expected.
    void expectFresh(ModelLevel& level) {
        EXPECT_EQ(level.getUserSequence(), std::string(25, '?'));
        EXPECT_TRUE(level.getCondsOff().empty());
        EXPECT_EQ(level.getUsedStars(), 0);
        EXPECT_EQ(level.getSpendTime(), 0.0f);
        EXPECT_EQ(level.getUndoStackLength(), 0);
    }

private:
    std::shared_ptr<ModelGameSelectorItem> item_;
};

TEST_F(ModelLevelProgressTest, FileNameCarriesTheGenerationOnlyAboveZero) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    EXPECT_EQ(level.getUserDataFilename(), "UserDataLevel17b2");
    // The name follows the generation at each call: the same open level has no suffix at 0 and
    // "user3" after three increases.
    for (int i = 0; i < 3; ++i) OptionsManager::manager()->incPuzzleUserBuildIndex();
    EXPECT_EQ(level.getUserDataFilename(), "UserDataLevel17b2user3");
}

TEST_F(ModelLevelProgressTest, FirstOpeningIsFresh) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    expectFresh(level);
    // With no file, opening the level still succeeds; only the load itself reports false.
    EXPECT_FALSE(level.loadUserData());
}

TEST_F(ModelLevelProgressTest, SaveAndLoadRoundTrip) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    level.setUserPenColorByPoint({1, 0}, 1);
    level.setUserPenColorByPoint({0, 0}, 0);
    // 2000001 is the first clue of the row at index 1, and 3004000 the first clue of the column at
    // index 4.
    level.turnOffCondHelperById(2000001);
    level.turnOffCondHelperById(3004000);
    level.fixUserDidUseStar();
    level.fixUserDidUseStar();
    level.incSpendTime(1.25f);
    level.incSpendTime(40.5f);
    level.pushStateToUndoStack();
    ASSERT_TRUE(level.saveUserData());

    // A copy reads the file again; the undo stack lives in memory only.
    ModelLevel copy(&level);
    EXPECT_EQ(copy.getUserSequence(), "01???" + std::string(20, '?'));
    // The order newest first survives the file: 3004000 was crossed out last and comes back in
    // front.
    EXPECT_EQ(tagsOf(copy), (std::vector<int>{3004000, 2000001}));
    EXPECT_EQ(copy.getUsedStars(), 2);
    EXPECT_FLOAT_EQ(copy.getSpendTime(), 41.75f);
    EXPECT_EQ(copy.getUndoStackLength(), 0);
    // The copy shares the selector entry instead of making another.
    EXPECT_EQ(copy.getItem(), item().get());

    // The document holds exactly the five keys.
    morvane::Storage stored;
    ASSERT_TRUE(stored.readDataFromFile("UserDataLevel17b2"));
    EXPECT_EQ(stored.size(), 5u);
    // The default of -1 makes a missing build key fail the check.
    EXPECT_EQ(stored.getValueInt("build", -1), 2);
}

TEST_F(ModelLevelProgressTest, CopyShowsTheLastSavedProgressNotTheUnsavedOne) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    level.setUserPenColorByPoint({2, 2}, 1);
    ASSERT_TRUE(level.saveUserData());
    // This stroke comes after the save, so it is in memory only and the copy must show the cell as
    // undecided.
    level.setUserPenColorByPoint({3, 3}, 1);
    ModelLevel copy(&level);
    EXPECT_EQ(copy.getUserPenColorByPoint({2, 2}), kDrawToolColor1);
    EXPECT_EQ(copy.getUserPenColorByPoint({3, 3}), kDrawToolEraser);
}

// One bad key throws away the whole document, not just that key: with text for the stars, the
// valid sequence, clues and time are dropped too. Each case is fresh progress from a file that
// exists, unlike a first opening.
TEST_F(ModelLevelProgressTest, DamagedFilesGiveFreshProgress) {
    struct Case {
        const char* name;
        // Takes the storage by reference, so the change reaches the document that is then written.
        std::function<void(morvane::Storage&)> damage;
    };
    const Case cases[] = {
        {"sequence too short", [](morvane::Storage& s) { s.setValue("seq", std::string(24, '?')); }},
        {"sequence too long", [](morvane::Storage& s) { s.setValue("seq", std::string(26, '?')); }},
        {"no sequence", [](morvane::Storage& s) { s.erase("seq"); }},
        {"sequence reads bad", [](morvane::Storage& s) { s.setValue("seq", std::string("bad")); }},
        {"sequence is a number", [](morvane::Storage& s) { s.setValue("seq", 1234567); }},
        {"sequence is a list", [](morvane::Storage& s) { s.setValue("seq", engine::ValueVector{}); }},
        {"stars are text", [](morvane::Storage& s) { s.setValue("usedStars", std::string("three")); }},
        {"time is text", [](morvane::Storage& s) { s.setValue("spendtime", std::string("soon")); }},
        {"written by another build", [](morvane::Storage& s) { s.setValue("build", 3); }},
        {"build is text", [](morvane::Storage& s) { s.setValue("build", std::string("2")); }},
        {"clues are text", [](morvane::Storage& s) { s.setValue("condsOff", std::string("2000001")); }},
        {"a clue is text",
         [](morvane::Storage& s) {
             // A valid tag in front of the bad one is not kept either.
             s.setValue("condsOff", engine::ValueVector{engine::Value(2000001), engine::Value("x")});
         }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Built anew for each case, so that damage from one case does not carry over to the next.
        morvane::Storage storage = goodProgress();
        tc.damage(storage);
        writeProgress(storage);
        ModelLevel level;
        // Opening succeeds in spite of the damaged file; bad progress does not make the puzzle
        // unusable.
        ASSERT_TRUE(level.initWithGameSelectorItem(item()));
        expectFresh(level);
    }
}

TEST_F(ModelLevelProgressTest, UnreadableFilesGiveFreshProgress) {
    const char* contents[] = {
        "",
        "not a property list at all",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>seq</key><string>1???",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>",
        "\x89PNG\r\n\x1a\n\x00\x00garbage",
    };
    for (const char* bytes : contents) {
        SCOPED_TRACE(bytes);
        writeRaw(bytes);
        // The level is opened after the write because opening is what reads the file.
        ModelLevel level;
        ASSERT_TRUE(level.initWithGameSelectorItem(item()));
        expectFresh(level);
    }
}

// A missing build is accepted, while a build that differs or is text is refused. The sequence is
// the one key given here, and the missing ones take their fresh values.
TEST_F(ModelLevelProgressTest, AGoodFileIsReadEvenWithOptionalKeysMissing) {
    morvane::Storage storage;
    // 24 undecided cells and one digit make the 25 required; the digit is at index 24, which is
    // cell {4, 4}.
    storage.setValue("seq", std::string(24, '?') + "1");
    writeProgress(storage);
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    EXPECT_EQ(level.getUserPenColorByPoint({4, 4}), kDrawToolColor1);
    EXPECT_EQ(level.getUsedStars(), 0);
    EXPECT_TRUE(level.getCondsOff().empty());
}

TEST_F(ModelLevelProgressTest, RaisingTheGenerationStartsAfreshAndKeepsOldFiles) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    level.setUserPenColorByPoint({0, 0}, 1);
    ASSERT_TRUE(level.saveUserData());
    // The file name now ends in "user1", so the next opening finds no file, while the one just
    // saved stays on disk.
    OptionsManager::manager()->incPuzzleUserBuildIndex();

    ModelLevel reopened;
    ASSERT_TRUE(reopened.initWithGameSelectorItem(item()));
    expectFresh(reopened);
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(morvane::Storage::getDataFilePath("UserDataLevel17b2")));
}

TEST_F(ModelLevelProgressTest, ANewBuildStartsAfresh) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    level.setUserPenColorByPoint({0, 0}, 1);
    ASSERT_TRUE(level.saveUserData());
    ModelLevel rebuilt;
    // The same index with build 3 instead of 2: the mark saved under build 2 must not show up.
    ASSERT_TRUE(rebuilt.initWithGameSelectorItem(makeItem(17, 3, 5, 5, kSolution)));
    expectFresh(rebuilt);
}

TEST_F(ModelLevelProgressTest, SettingCellsWritesDigitsOrUndecided) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    struct Case { engine::Vec2 point; int value; char expected; };
    const Case cases[] = {{{0, 0}, 9, '9'}, {{0, 0}, 0, '0'}, {{0, 0}, -1, '?'}, {{4, 4}, 5, '5'},
                          {{4.9f, 3.2f}, 1, '1'}, {{1, 0}, -3, '?'}};
    for (const auto& tc : cases) {
        level.setUserPenColorByPoint(tc.point, tc.value);
        // The point is truncated before the index is formed: {4.9, 3.2} becomes column 4 of row 3,
        // index 19. Values below zero are stored as '?', -3 as well as -1.
        const size_t index = static_cast<size_t>(static_cast<int>(tc.point.y) * 5 + static_cast<int>(tc.point.x));
        EXPECT_EQ(level.getUserSequence()[index], tc.expected) << tc.value;
    }
    const std::string before = level.getUserSequence();
    // Each coordinate needs its own check: {5, 0} would give index 5, which is a real cell, {0,
    // 1}. Points outside are ignored without an error.
    for (engine::Vec2 outside : {engine::Vec2{5, 0}, engine::Vec2{-1, 0}, engine::Vec2{0, 5}, engine::Vec2{0, -1}}) {
        level.setUserPenColorByPoint(outside, 1);
    }
    EXPECT_EQ(level.getUserSequence(), before);
    EXPECT_EQ(level.getUserPenColorByPoint({4, 4}), kDrawToolColor5);
    // A cell never set reads as the eraser, the tool value for undecided.
    EXPECT_EQ(level.getUserPenColorByPoint({2, 2}), kDrawToolEraser);
}

TEST_F(ModelLevelProgressTest, UndoKeepsTheLast250Grids) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    EXPECT_FALSE(level.popStateFromUndoStack());
    std::vector<std::string> grids;
    for (int stroke = 0; stroke < 300; ++stroke) {
        // The grid is pushed before the stroke changes it, so an undo returns to the state before
        // that stroke.
        level.pushStateToUndoStack();
        grids.push_back(level.getUserSequence());
        // Each stroke leaves a distinct grid: the stroke number in cells 0..2.
        const int value = stroke + 1;
        // Stroke 122, for example, has value 123 and writes 1, 2 and 3.
        level.setUserPenColorByPoint({0, 0}, value / 100);
        level.setUserPenColorByPoint({1, 0}, value / 10 % 10);
        level.setUserPenColorByPoint({2, 0}, value % 10);
    }
    EXPECT_EQ(level.getUndoStackLength(), 250);
    for (int undo = 0; undo < 250; ++undo) {
        ASSERT_TRUE(level.popStateFromUndoStack());
        // 300 pushes into 250 places drop the 50 oldest, grids 0 to 49. The first undo gives grid
        // 299 and the last gives grid 50.
        EXPECT_EQ(level.getUserSequence(), grids[static_cast<size_t>(299 - undo)]);
    }
    const std::string oldest = level.getUserSequence();
    EXPECT_EQ(oldest, grids[50]);
    // Undoing with an empty stack returns false and must leave the grid as it is.
    EXPECT_FALSE(level.popStateFromUndoStack());
    EXPECT_EQ(level.getUserSequence(), oldest);
}

TEST_F(ModelLevelProgressTest, RedoTakesBackUndosUntilTheNextMove) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    EXPECT_FALSE(level.popStateFromRedoStack());
    // Entry 0 is the untouched grid and entry n the grid after stroke n.
    std::vector<std::string> grids{level.getUserSequence()};
    for (int stroke = 1; stroke <= 3; ++stroke) {
        level.pushStateToUndoStack();
        level.setUserPenColorByPoint({static_cast<float>(stroke), 0}, 1);
        grids.push_back(level.getUserSequence());
    }
    ASSERT_TRUE(level.popStateFromUndoStack());
    ASSERT_TRUE(level.popStateFromUndoStack());
    EXPECT_EQ(level.getUserSequence(), grids[1]);
    // Each undo moves one grid to the redo stack: three strokes less two undos leave 1 to undo and
    // 2 to redo.
    EXPECT_EQ(level.getRedoStackLength(), 2);
    ASSERT_TRUE(level.popStateFromRedoStack());
    EXPECT_EQ(level.getUserSequence(), grids[2]);
    // A redone grid can be undone again.
    EXPECT_EQ(level.getUndoStackLength(), 2);
    ASSERT_TRUE(level.popStateFromUndoStack());
    EXPECT_EQ(level.getUserSequence(), grids[1]);
    // A new move forgets what was undone.
    level.pushStateToUndoStack();
    level.setUserPenColorByPoint({4, 4}, 2);
    // The last undo had brought the redo stack back to 2 grids; the new move empties it, since
    // those grids no longer follow from the current one.
    EXPECT_EQ(level.getRedoStackLength(), 0);
    EXPECT_FALSE(level.popStateFromRedoStack());
    EXPECT_EQ(level.getUserPenColorByPoint({4, 4}), kDrawToolColor2);
}

TEST_F(ModelLevelProgressTest, CrossedOutCluesNewestFirstAndOnce) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    level.turnOffCondHelperById(2000001);
    level.turnOffCondHelperById(3004000);
    // Crossing out a clue a second time neither adds it again nor moves it to the front.
    level.turnOffCondHelperById(2000001);
    EXPECT_EQ(tagsOf(level), (std::vector<int>{3004000, 2000001}));
    level.turnOffCondHelperById(3000000);
    // This tag was never crossed out, so turning it on changes nothing.
    level.turnOnCondHelperById(2999999);
    EXPECT_EQ(tagsOf(level), (std::vector<int>{3000000, 3004000, 2000001}));
    level.turnOnCondHelperById(3004000);
    EXPECT_EQ(tagsOf(level), (std::vector<int>{3000000, 2000001}));
    EXPECT_TRUE(level.isCondHelperTurnedOff(2000001));
    EXPECT_FALSE(level.isCondHelperTurnedOff(3004000));
}

TEST_F(ModelLevelProgressTest, ResetClearsProgressButNotUndoAndDoesNotSave) {
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item()));
    level.setUserPenColorByPoint({0, 0}, 1);
    // The undo stack gets one grid here, and the reset must leave it there.
    level.pushStateToUndoStack();
    level.turnOffCondHelperById(2000000);
    level.fixUserDidUseStar();
    level.incSpendTime(3.0f);
    ASSERT_TRUE(level.saveUserData());
    // The reset changes memory only. Until the next save the file keeps the old progress, which
    // the copy made below reads.
    level.resetUserData();
    EXPECT_EQ(level.getUserSequence(), std::string(25, '?'));
    EXPECT_TRUE(level.getCondsOff().empty());
    EXPECT_EQ(level.getUsedStars(), 0);
    EXPECT_EQ(level.getSpendTime(), 0.0f);
    EXPECT_EQ(level.getUndoStackLength(), 1);
    ModelLevel copy(&level);
    EXPECT_EQ(copy.getUserPenColorByPoint({0, 0}), kDrawToolColor1);
}

}  // namespace
