// The desktop's keys and window on the game's screens: the back key with a
// dialog open, F1 for how to play, and a window that changes its size with
// a board and its pause on the stack.

#include <gtest/gtest.h>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/scene/director.h"
#include "gateways/velbrook_gateway.h"
#include "lib/popup_layer.h"
#include "managers/user_vars_manager.h"
#include "scenes/game_pause_scene.h"
#include "scenes/gameplay_scene.h"
#include "scenes/reset_puzzle_dialog.h"
#include "scenes/rewarded_video_player_scene.h"
#include "tests/scenes/screens/screens_fixture.h"

namespace {

// The helpers act on whatever scene is running at the moment of the call, so after a press that
// changes the scene a frame has to pass before the next check.
class DesktopKeysTest : public ScreensFixture {
protected:
    morvane::PopupLayer* openDialog() const {
        // Looks at the direct children of the running scene and returns the first popup among
        // them, or null. A dialog on a scene further down the stack is not found.
        for (engine::Node* child : director()->getRunningScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<morvane::PopupLayer*>(child)) return dialog;
        }
        return nullptr;
    }
    bool pressKey(int key, unsigned modifiers = engine::kKeyModifierNone) {
        // The result tells whether some listener took the key, which is how the tests tell a
        // swallowed key from an ignored one. Letters are passed as their character codes.
        return director()->getEventDispatcher()->dispatchKeyPressed(key, modifiers);
    }
    // The window takes a new size, as the host reports it.
    void resizeTo(const engine::Size& size) {
        // Both sizes are set before the relayout, which is given no size of its own. The frame at
        // the end lets the replaced scenes take their place before a test looks at them.
        setVisibleSize(size);
        Dim::resizeScreen(size);
        SceneManager::manager()->relayoutForScreenChange();
        advanceFrames(1);
    }
};

TEST_F(DesktopKeysTest, BackWithTheResetQuestionOpenAnswersNoAndLeavesThePauseBelowAlone) {
    auto level = makeLevel(51, 10, 10);
    GameplayScene* board = openBoard(*level);
    ASSERT_NE(board, nullptr);
    // This one coloured cell is the witness: a reset would clear it, so finding it still coloured
    // at the end shows that back answered no.
    board->getModel()->setUserPenColorByPoint(engine::Vec2(2, 0), 1);
    GamePauseScene* paused = pauseBoard(board);
    ASSERT_NE(paused, nullptr);
    paused->clickOnReset();
    ASSERT_NE(openDialog(), nullptr);

    // Keys other than back go no further than the dialog either.
    EXPECT_TRUE(pressKey(engine::kKeyF1));
    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(running<GamePauseScene>(), paused) << "back acted on the screen beneath the dialog";
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    EXPECT_EQ(board->getModel()->getUserPenColorByPoint(engine::Vec2(2, 0)), kDrawToolColor1) << "reset said yes";

    // With the dialog gone, back is the pause's own again.
    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    EXPECT_EQ(running<GameplayScene>(), board);
}

TEST_F(DesktopKeysTest, ADialogOfOneButtonIsAnsweredByItAndOneWithoutButtonsOnlyStopsTheKey) {
    showEmptyScene();
    int clicks = 0;
    auto* single = morvane::PopupLayer::create();
    single->setOnClickCallback([&clicks](engine::MenuItem*) { ++clicks; });
    single->addButton(7, "tools/tool-close.png", "", "");
    single->popup();
    // With a single button, back counts as a click on it: the callback runs once and the dialog is
    // gone before any frame has passed.
    EXPECT_TRUE(director()->dispatchKeyBack());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(openDialog(), nullptr);

    auto* bare = morvane::PopupLayer::create();
    bare->setTitle("title");
    bare->popup();
    // The key is reported as taken although nothing closes, so it can't fall through to the screen
    // underneath.
    EXPECT_TRUE(director()->dispatchKeyBack());
    EXPECT_EQ(openDialog(), bare) << "only dismiss() closes a dialog without buttons";
}

TEST_F(DesktopKeysTest, F1OpensHowToPlayOverTheBoardAndBackReturnsToIt) {
    auto level = makeLevel(52, 10, 10);
    GameplayScene* board = openBoard(*level);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(pressKey(engine::kKeyF1));
    advanceFrames(1);
    GameplayScene* tutorial = running<GameplayScene>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isWikiMode());
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    // The tutorial is how to play already; with modifiers F1 is not the key.
    EXPECT_FALSE(pressKey(engine::kKeyF1));
    advanceFrames(1);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    // The same pointer comes back because the board stayed on the stack under the tutorial, at
    // depth 2, and was not built again.
    EXPECT_EQ(running<GameplayScene>(), board);
    EXPECT_FALSE(pressKey(engine::kKeyF1, engine::kKeyModifierShift));
}

TEST_F(DesktopKeysTest, ANewWindowSizeLaysTheBoardAndItsPauseOutAgainKeepingThePlay) {
    auto level = makeLevel(53, 10, 10);
    GameplayScene* board = openBoard(*level);
    ASSERT_NE(board, nullptr);
    board->clickOnDrawTool(kDrawToolEmpty);
    // The keys make two strokes. Space with Shift+Right is the first, x after moving down is the
    // second, which gives the undo length of 2 and leaves the cursor at (2, 1).
    ASSERT_TRUE(pressKey(engine::kKeyRight));
    ASSERT_TRUE(pressKey(engine::kKeySpace));
    ASSERT_TRUE(pressKey(engine::kKeyRight, engine::kKeyModifierShift));
    ASSERT_TRUE(pressKey(engine::kKeyDown));
    ASSERT_TRUE(pressKey('x'));
    // The zoom is moved off its starting value so that the comparison after the resize can tell a
    // zoom carried over from one that was merely set up afresh.
    board->updateGridScale(0.2f);
    const std::string grid = board->getModel()->getUserSequence();
    const float zoom = board->getBoardContainer()->getScale();
    ModelLevel* model = board->getModel();
    ASSERT_EQ(model->getUndoStackLength(), 2);
    GamePauseScene* paused = pauseBoard(board);
    ASSERT_NE(paused, nullptr);

    resizeTo(engine::Size(1920, 1080));
    auto* freshPause = running<GamePauseScene>();
    ASSERT_NE(freshPause, nullptr);
    EXPECT_NE(freshPause, paused) << "the pause is laid out anew";
    EXPECT_EQ(freshPause->getModel(), model);
    // The layout keeps a height of 640 and widens to the window: 1080 / 640 gives the scale
    // 1.6875, and 1920 / 1.6875 gives the width 1137.78.
    EXPECT_NEAR(freshPause->getContentSize().width, 1137.78f, 0.01f);
    EXPECT_FLOAT_EQ(freshPause->getScale(), 1.6875f);
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);

    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    // The board under the pause was replaced as well, so `board` is from here on just an address
    // to compare with. Everything the player had, from tool and cursor to zoom and undo history,
    // must be found on the new scene.
    auto* fresh = running<GameplayScene>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, board);
    EXPECT_EQ(fresh->getModel(), model) << "the model, with its undo history, is handed over";
    EXPECT_EQ(fresh->getModel()->getUserSequence(), grid);
    EXPECT_EQ(fresh->getModel()->getUndoStackLength(), 2);
    EXPECT_EQ(fresh->getDrawTool(), kDrawToolEmpty);
    EXPECT_EQ(fresh->getKeyCursor(), engine::Vec2(2, 1));
    EXPECT_NE(fresh->getCursorNode(), nullptr);
    EXPECT_NEAR(fresh->getBoardContainer()->getScale(), zoom, 0.01f);
    EXPECT_NEAR(fresh->getContentSize().width, 1137.78f, 0.01f);

    // Undo still goes back through the strokes made before the change.
    ASSERT_TRUE(pressKey('z', engine::kKeyModifierCtrl));
    EXPECT_EQ(fresh->getModel()->getUserPenColorByPoint(engine::Vec2(2, 1)), kDrawToolEraser);
    EXPECT_EQ(fresh->getModel()->getUndoStackLength(), 1);
    ASSERT_TRUE(pressKey('z', engine::kKeyModifierCtrl));
    // Two undos take back both strokes, leaving one question mark for each of the 10 x 10 cells.
    EXPECT_EQ(fresh->getModel()->getUserSequence(), std::string(100, '?'));

    // A key stroke under way when the size changes goes on as the same undo step.
    ASSERT_TRUE(pressKey('x'));
    resizeTo(engine::Size(1280, 800));
    fresh = running<GameplayScene>();
    ASSERT_NE(fresh, nullptr);
    // The stroke began at (2, 1) before the resize and now reaches (2, 2). The undo length stays
    // at 1, so one undo takes back both cells; had the new scene started a stroke of its own, it
    // would be 2.
    ASSERT_TRUE(pressKey(engine::kKeyDown, engine::kKeyModifierShift));
    EXPECT_EQ(fresh->getModel()->getUserPenColorByPoint(engine::Vec2(2, 2)), kDrawToolEmpty);
    EXPECT_EQ(fresh->getModel()->getUndoStackLength(), 1);
    ASSERT_TRUE(pressKey('z', engine::kKeyModifierCtrl));

    // And the board saves on leaving as before: the handed-over model is the one saved.
    ASSERT_TRUE(pressKey('y', engine::kKeyModifierCtrl));
    SceneManager::manager()->runSceneMainMenu();
    advanceFrames(1);
    const ModelLevel saved(level.get());
    EXPECT_EQ(saved.getUserPenColorByPoint(engine::Vec2(2, 1)), kDrawToolEmpty);
    EXPECT_EQ(saved.getUserPenColorByPoint(engine::Vec2(2, 2)), kDrawToolEmpty);
}

TEST_F(DesktopKeysTest, AScreenWithADialogOpenIsKeptAndFittedWithTheDialog) {
    auto level = makeLevel(54, 10, 10);
    GamePauseScene* paused = pauseBoard(openBoard(*level));
    ASSERT_NE(paused, nullptr);
    paused->clickOnReset();
    morvane::PopupLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    resizeTo(engine::Size(1920, 1080));
    // Unlike a pause without a dialog, which is built anew, this one must be the same object,
    // since a replaced screen would take the open question away with it.
    EXPECT_EQ(running<GamePauseScene>(), paused);
    EXPECT_EQ(openDialog(), dialog);
    // Laid out for 960 x 640, both fit 1080 pixels high, centred across.
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.6875f);
    EXPECT_FLOAT_EQ(paused->getScale(), 1.6875f);
    // At scale 1.6875 the 960 units cover 1620 pixels, and half of the remaining 300 puts the left
    // edge at 150.
    EXPECT_NEAR(paused->convertToWorldSpace(engine::Vec2(0, 0)).x, (1920 - 960 * 1.6875f) / 2, 0.5f);
    EXPECT_NEAR(dialog->convertToWorldSpace(engine::Vec2(0, 0)).x, (1920 - 960 * 1.6875f) / 2, 0.5f);
}

TEST_F(DesktopKeysTest, AVideoWatchedAcrossANewWindowSizeStillPaysTheScreenThatStartedIt) {
    // The platform's answers are canned: a video is ready and playing it succeeds. Its completion
    // is reported by hand further down, so the resize can fall in between.
    phone->answers["rewardedVideoDoAction:is-ready"] = "1";
    phone->answers["rewardedVideoDoAction:play"] = "1";
    VelbrookGateway::gateway()->rewardedVideo_isUserSuccessfullyWatchedVideo();
    auto level = makeLevel(55, 10, 10);
    GameplayScene* board = openBoard(*level);
    ASSERT_NE(board, nullptr);
    GamePauseScene* paused = pauseBoard(board);
    ASSERT_NE(paused, nullptr);
    const int before = UserVarsManager::manager()->getHintsCount();
    paused->clickOnWatchVideoAd();
    advanceFrames(1);
    ASSERT_NE(running<RewardedVideoPlayerScene>(), nullptr);

    resizeTo(engine::Size(1920, 1080));
    advance(0.5f);
    VelbrookGateway::gateway()->PRIVATE_rewardedVideo_didCompleteRewardedVideo(true);
    advance(0.25f + 1.0f + 0.1f);
    // The video's answer reached the pause that asked for it, kept below it
    // with the board, both fitted.
    EXPECT_EQ(running<GamePauseScene>(), paused);
    // The front of the stack is its bottom entry, and `screenOf` gets from it to the board.
    EXPECT_EQ(DummyScene::screenOf(director()->getSceneStack().front()), board);
    advance(0.5f + 3.0f);
    // The reward is four hints, counted from the value read before the video because the starting
    // count is not set here.
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), before + 4);
}

}  // namespace
