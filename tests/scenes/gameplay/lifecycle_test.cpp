// The gameplay screen's life: saving, time, the completion check and coming
// back to a puzzle.

#include <filesystem>

#include "engine/base/log.h"
#include "lib/storage.h"
#include "scenes/game_complete_scene.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// Plays one 5 x 5 puzzle through solving, saving, leaving and reopening. The tests move time on
// with advance() and advanceFrames(), then look at the next or running scene, at the progress file
// on disk or at the captured log lines. Read five at a time, the cells are 01010, 11111, 11111,
// 01110 and 00100, which solveHeart() paints.
constexpr const char* kHeart = "0101011111111110111000100";

class LifecycleTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // The sink holds this fixture's address, so the one it replaces is kept and put back in
        // TearDown; otherwise later log lines would reach a destroyed object.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        GameplayFixture::TearDown();
    }
    // The puzzle-complete screen has been asked for (it shows from the next frame).
    bool handedOver() const {
        // A scene that was asked for waits here until the next frame, so it is looked at before
        // the running one.
        engine::Scene* next = director()->getNextScene();
        engine::Scene* scene = next != nullptr ? next : director()->getRunningScene();
        return scene != nullptr && !scene->getChildren().empty() &&
               dynamic_cast<GameCompleteScene*>(scene->getChildren().front()) != nullptr;
    }
    bool logged(const std::string& text) const {
        for (const auto& line : logLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // The strokes that solve kHeart: its rows one by one.
    void solveHeart(GameplayScene* screen) {
        // Filled cells alone are painted, lone ones by taps and runs by strokes. Blanks stay
        // undecided, which is enough for a solved puzzle.
        tapCell(screen, 1, 0);
        tapCell(screen, 3, 0);
        stroke(screen, {{0, 1}, {4, 1}});
        stroke(screen, {{0, 2}, {4, 2}});
        stroke(screen, {{1, 3}, {3, 3}});
        tapCell(screen, 2, 4);
    }
    // Reads the file afresh from disk. An empty result means that it could not be read or holds no
    // grid, which the tests take as not saved yet.
    std::string savedGrid(const std::string& file) {
        morvane::Storage stored;
        if (!stored.readDataFromFile(file)) return "";
        return stored.getValueString("seq", "");
    }

    std::vector<std::string> logLines;

private:
    engine::LogSink previousSink_;
};

// The hand-over to the complete screen; the puzzle's own line until that
// screen is part of the game.

TEST_F(LifecycleTest, SolvingWithStrokesHandsOverHalfASecondAfterTheLastTouch) {
    GameplayScene* screen = open(5, 5, kHeart);
    ASSERT_NE(screen, nullptr);
    solveHeart(screen);
    ASSERT_TRUE(screen->getModel()->isGameComplete());
    // Half a second is 30 frames at 60 a second, so the 29th must not hand over and the 30th must.
    advanceFrames(29);
    EXPECT_FALSE(handedOver());
    advanceFrames(1);
    EXPECT_TRUE(handedOver());
}

TEST_F(LifecycleTest, AStrokeDuringTheWaitRestartsIt) {
    GameplayScene* screen = open(5, 5, kHeart);
    ASSERT_NE(screen, nullptr);
    solveHeart(screen);
    advance(0.3f);
    // A ruler stroke paints nothing but still asks for the check anew.
    screen->clickOnDrawTool(kDrawToolRule);
    stroke(screen, {{0, 4}, {4, 4}});
    // By now 0.7 s have passed since the solving touch but just 0.4 s since the ruler stroke; the
    // next 0.1 s completes the new wait.
    advance(0.4f);
    EXPECT_FALSE(handedOver());
    advance(0.1f);
    EXPECT_TRUE(handedOver());
}

TEST_F(LifecycleTest, UndoAndUnsolvedStrokesNeverHandOver) {
    GameplayScene* screen = open(5, 5, kHeart);
    ASSERT_NE(screen, nullptr);
    solveHeart(screen);
    // Takes back the last tap, the one on (2, 4), so the grid is unsolved again before the wait
    // ends.
    screen->undo();
    advance(1.0f);
    EXPECT_FALSE(handedOver());
}

TEST_F(LifecycleTest, TimeCountsWhileTheScreenRunsAndTheGridIsSavedEveryFifteenSeconds) {
    const auto item = makeItem(5, 5, kHeart);
    GameplayScene* screen = open(item);
    ASSERT_NE(screen, nullptr);
    const std::string file = screen->getModel()->getUserDataFilename();
    stroke(screen, {{0, 1}, {4, 1}});
    advance(14.0f);
    EXPECT_NEAR(screen->getModel()->getSpendTime(), 14.0f, 0.05f);
    EXPECT_EQ(savedGrid(file), "");
    advance(1.05f);
    EXPECT_EQ(savedGrid(file), "?????11111???????????????");
}

TEST_F(LifecycleTest, LeavingHalfwayAndComingBackShowsTheSameBoard) {
    const auto item = makeItem(5, 5, kHeart);
    GameplayScene* first = open(item);
    ASSERT_NE(first, nullptr);
    stroke(first, {{0, 1}, {4, 1}});
    tapCell(first, 0, 0);
    tapCell(first, 0, 0);
    const int32_t clue = GameplayScene::getTagByTCondPoint({2, 0});
    tap(boardWorld(first, first->getBoardLayer()->getChildByTag(clue)->getPosition()));
    const std::string halfway = grid(first);
    // Three seconds is well short of the 15 second save, so the board that comes back must have
    // been saved on leaving.
    advance(3.0f);

    showEmptyScene();
    GameplayScene* again = open(item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(grid(again), halfway);
    EXPECT_EQ(shownValue(again, 0, 0), 0);
    EXPECT_EQ(shownValue(again, 3, 1), 1);
    EXPECT_TRUE(again->getModel()->isCondHelperTurnedOff(clue));
    EXPECT_NEAR(again->getModel()->getSpendTime(), 3.0f, 0.1f);
}

TEST_F(LifecycleTest, AFailedSaveIsLoggedAndTriedAgainAtTheNextInterval) {
    const auto item = makeItem(5, 5, kHeart);
    GameplayScene* screen = open(item);
    ASSERT_NE(screen, nullptr);
    const std::string path = morvane::Storage::getDataFilePath(screen->getModel()->getUserDataFilename());
    // A folder where the file should go: the write cannot replace it.
    std::filesystem::create_directories(path + "/blocked");
    stroke(screen, {{0, 2}, {4, 2}});
    // The first save falls due at 15 s and meets the folder. The cells on screen must survive the
    // failure, so that the save at about 30 s can still write them.
    advance(15.05f);
    EXPECT_TRUE(logged("not saved; trying again"));
    EXPECT_EQ(grid(screen), "??????????11111??????????");

    std::filesystem::remove_all(path);
    advance(15.0f);
    EXPECT_EQ(savedGrid(screen->getModel()->getUserDataFilename()), "??????????11111??????????");
}

TEST_F(LifecycleTest, ADamagedProgressFileGivesAFreshBoardAndIsReplacedWhole) {
    const auto item = makeItem(5, 5, kHeart);
    // This must be the name the model derives for the item, or the damaged text would not be what
    // the board reads and replaces.
    const std::string file = "UserDataLevel7b1";
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(morvane::Storage::getDataFilePath(file),
                                                                   "<?xml version=\"1.0\"?><plist><dict><key>seq"));
    GameplayScene* screen = open(item);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(grid(screen), std::string(25, '?'));
    tapCell(screen, 2, 4);
    showEmptyScene();
    EXPECT_EQ(savedGrid(file), "??????????????????????1??");
}

}  // namespace
