/*
 * Plays moves into a level, opens the pause screen over it, taps the undo picture and reads the
 * level back to see how far it was rewound. play() stores a state before its move, so the undo
 * stack holds the boards a rewind can return to. The tests cover mistakes with a correct state
 * behind them, a board without mistakes, and a mistake with an empty history.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nodes/label.h"
#include "scenes/game_pause_scene.h"
#include "tests/scenes/screens/screens_fixture.h"

namespace {

// The solution paints the first row of a 4 x 2 grid.
class GamePauseRewindTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        level = makeLevel(23, 4, 2);
        below = showEmptyScene();
    }
    void play(int x, int y, int value) {
        // Pushed before the cell changes, so the stored state is the board without this move.
        level->pushStateToUndoStack();
        level->setUserPenColorByPoint(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), value);
    }
    GamePauseScene* pause() {
        SceneManager::manager()->runSceneGamePause(level.get());
        advanceFrames(1);
        return dynamic_cast<GamePauseScene*>(director()->getRunningScene()->getChildren().front());
    }
    bool shows(const std::string& text) const {
        const auto shown = texts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    std::unique_ptr<ModelLevel> level;
    engine::Scene* below = nullptr;
};

TEST_F(GamePauseRewindTest, TheButtonRewindsPastTheMistakesAndReturnsToTheBoard) {
    play(0, 0, 1);
    play(1, 1, 1);  // the first mistake
    play(1, 0, 1);
    play(2, 1, 0);
    play(3, 1, 1);  // the second
    GamePauseScene* screen = pause();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shows("Back to the last\ncorrect state"));
    ASSERT_TRUE(tapImage("tools/tool-undo.png"));
    advanceFrames(1);
    // The sequence runs row by row with `?` for an untouched cell. The correct moves made after
    // the first mistake are lost too.
    EXPECT_EQ(level->getUserSequence(), "1???????");
    EXPECT_EQ(director()->getRunningScene(), below);
    // The rewind can itself be undone: one pop brings back all five moves, the mistakes at cells 5
    // and 7 included.
    ASSERT_TRUE(level->popStateFromUndoStack());
    EXPECT_EQ(level->getUserSequence(), "11???101");
}

TEST_F(GamePauseRewindTest, WithoutAMistakeTheButtonSaysSoAndStays) {
    play(0, 0, 1);
    play(0, 1, 0);
    GamePauseScene* screen = pause();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapImage("tools/tool-undo.png"));
    advanceFrames(1);
    EXPECT_EQ(level->getUserSequence(), "1???0???");
    EXPECT_EQ(level->getUndoStackLength(), 2);
    EXPECT_NE(director()->getRunningScene(), below);
    ASSERT_NE(screen->getNotice(), nullptr);
    EXPECT_EQ(screen->getNotice()->getString(), "No mistakes on the board");
    // The notice fades away by itself.
    advance(3.0f);
    EXPECT_EQ(screen->getNotice(), nullptr);
}

TEST_F(GamePauseRewindTest, WithMistakesBeyondTheHistoryNothingChanges) {
    // Painted without play(), so no state is stored. Point (0, 1) is cell 1 * 4 + 0 = 4, where the
    // solution has 0.
    level->setUserPenColorByPoint(engine::Vec2(0, 1), 1);
    GamePauseScene* screen = pause();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapImage("tools/tool-undo.png"));
    advanceFrames(1);
    EXPECT_EQ(level->getUserSequence(), "????1???");
    ASSERT_NE(screen->getNotice(), nullptr);
    EXPECT_EQ(screen->getNotice()->getString(), "No correct state left to go back to");
}

}  // namespace
