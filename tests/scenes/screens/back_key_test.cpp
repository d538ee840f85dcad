// The keypad back key on the puzzle, pause, tutorial and complete screens:
// each takes the way back the player can see, once per press, and nothing
// the player did is lost on the way.

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/director.h"
#include "managers/user_vars_manager.h"
#include "scenes/game_complete_scene.h"
#include "scenes/game_pause_scene.h"
#include "scenes/game_selector_scene.h"
#include "scenes/gameplay_scene.h"
#include "tests/scenes/screens/screens_fixture.h"

namespace {

// Each test starts from the same selector state: the path goes to the root first and one page is
// then pushed on it. That state is what the list must show again when back leaves a finished
// picture, so the last case below reads its path and page.
class BackKeyTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        SceneManager::manager()->changeSelectorPathState(kGameSelectorChangePathTypeRoot, "offline", 0);
        SceneManager::manager()->changeSelectorPathState(kGameSelectorChangePathTypePush, "offline-household", 1);
    }
    // Presses back `times` before the next frame, then lets the frame run.
    void pressBack(int times = 1) {
        // The presses go out with no frame between them, so a second press reaches the game before
        // the frame that follows the first one. This is how a hasty double press is played.
        for (int i = 0; i < times; ++i) director()->dispatchKeyBack();
        advanceFrames(1);
    }
};

TEST_F(BackKeyTest, EachScreenTakesItsOwnWayBackOncePerPress) {
    struct Case {
        const char* name;
        int presses;
        // Opens the screen and returns the check of where back led.
        std::function<std::function<void()>()> open;
    };
    auto level = makeLevel(41, 10, 10);
    const Case cases[] = {
        {"a puzzle pauses, its last move saved", 1,
         [&] {
             GameplayScene* board = openBoard(*level);
             // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda has
             // to return its check. The check at the end of the table returns nothing, so it can
             // use ASSERT.
             EXPECT_NE(board, nullptr);
             board->getModel()->setUserPenColorByPoint(engine::Vec2(3, 0), 1);
             return [&, board] {
                 EXPECT_NE(running<GamePauseScene>(), nullptr);
                 EXPECT_EQ(director()->getSceneStackDepth(), 2u);
                 // A second model built from the same level reads what was stored, so equal
                 // sequences mean that the move at (3, 0) was saved and not merely kept on the
                 // board.
                 EXPECT_EQ(ModelLevel(level.get()).getUserSequence(), board->getModel()->getUserSequence());
             };
         }},
        {"a puzzle pressed twice pauses once", 2,
         [&] {
             openBoard(*level);
             return [&] {
                 EXPECT_NE(running<GamePauseScene>(), nullptr);
                 EXPECT_EQ(director()->getSceneStackDepth(), 2u);
             };
         }},
        {"the pause continues the same board", 1,
         [&] {
             GameplayScene* board = openBoard(*level);
             pauseBoard(board);
             return [&, board] {
                 EXPECT_EQ(running<GameplayScene>(), board);
                 EXPECT_EQ(director()->getSceneStackDepth(), 1u);
             };
         }},
        {"the pause pressed twice still shows the board", 2,
         [&] {
             // The pause sits at depth 2. The first press brings the stack to 1, and if the second
             // also popped, the stack would be empty and the director would be ending, which the
             // loop checks after each case.
             GameplayScene* board = openBoard(*level);
             pauseBoard(board);
             return [&, board] {
                 EXPECT_EQ(running<GameplayScene>(), board);
                 EXPECT_EQ(director()->getSceneStackDepth(), 1u);
             };
         }},
        {"a tutorial page closes back to the screen that opened it", 1,
         [&] {
             engine::Scene* origin = showEmptyScene();
             // Two pages are opened one after the other, yet a single press must land on the
             // origin at depth 1. Tutorial pages may therefore not pile up so that back has to
             // walk through them.
             SceneManager::manager()->runSceneWiki(-1);
             advanceFrames(1);
             SceneManager::manager()->runSceneWiki(3);
             advanceFrames(1);
             EXPECT_TRUE(running<GameplayScene>()->isWikiMode());
             return [&, origin] {
                 EXPECT_EQ(director()->getRunningScene(), origin);
                 EXPECT_EQ(director()->getSceneStackDepth(), 1u);
             };
         }},
        {"a solved puzzle's picture goes back to its list", 1,
         [&] {
             auto solved = makeLevel(42, 10, 10);
             solve(*solved);
             // Asking for gameplay on a solved level leads to its finished picture, not to a
             // board. This is the route by which a player reopens a solved puzzle from the list.
             SceneManager::manager()->runSceneGameplay(solved.get());
             advanceFrames(1);
             EXPECT_NE(running<GameCompleteScene>(), nullptr);
             return [&] {
                 auto* list = running<GameSelectorScene>();
                 ASSERT_NE(list, nullptr);
                 EXPECT_EQ(list->getPath(), "offline-household");
                 EXPECT_EQ(list->getPage(), 1);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<void()> check = c.open();
        pressBack(c.presses);
        check();
        EXPECT_FALSE(director()->isEnding()) << "a pop too many quits the game";
        // Back at the list for the next case.
        SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeKeep, "", 0);
        advanceFrames(1);
    }
}

TEST_F(BackKeyTest, TheRewardCeremonyKeepsTheScreenUntilEveryStarIsPaid) {
    auto level = makeLevel(43, 10, 10);
    solve(*level);
    UserVarsManager::manager()->setHintsCount(5);
    SceneManager::manager()->runSceneGameCompleteWithReward(level.get());
    advanceFrames(1);
    auto* screen = running<GameCompleteScene>();
    ASSERT_NE(screen, nullptr);
    const int stars = GameCompleteScene::starsCountForCells(100);
    ASSERT_GT(stars, 1) << "the case needs stars still flying after the first one lands";

    // Before the first star lands the close button is hidden; once it shows,
    // later stars are still on their way.
    bool sawCloseWhilePaying = false;
    // Back is pressed in every frame of the ceremony and must be refused each time, with the same
    // screen still running. The navigation buttons appearing mark the end, and the cap of 1800
    // frames turns a ceremony that never finishes into a failure instead of a hang.
    for (int frame = 0; screen->getNaviToolsNode() == nullptr; ++frame) {
        ASSERT_LT(frame, 60 * 30) << "the ceremony never ended";
        EXPECT_FALSE(director()->dispatchKeyBack());
        advanceFrames(1);
        ASSERT_EQ(running<GameCompleteScene>(), screen);
        // Three stars for 100 cells land at about 5.0, 5.4 and 5.8 seconds, so the close button is
        // visible for a while with payment still open. Seeing that stretch proves that back was
        // refused there too, and not just while the button was hidden.
        if (screen->getCloseButton()->isVisible() && screen->getNaviToolsNode() == nullptr) sawCloseWhilePaying = true;
    }
    EXPECT_TRUE(sawCloseWhilePaying);
    const int paid = UserVarsManager::manager()->getHintsCount();
    EXPECT_GT(paid, 5);

    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    EXPECT_NE(running<GameSelectorScene>(), nullptr);
    // Waiting on after the screen has gone shows that leaving neither cut a payment short nor let
    // one arrive late.
    advance(5.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), paid) << "nothing was still owed";
}

}  // namespace
