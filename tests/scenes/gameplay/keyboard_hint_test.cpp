// Hints from the keyboard: H and the hint sizes, the preview that follows
// the cursor, and Space that pays for it as the apply button does after a
// tap on the same cell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/scene/director.h"
#include "managers/user_vars_manager.h"
#include "scenes/shop_scene.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// Sends keys through the dispatcher, so the tests take the route of real key presses. Stars and
// tips are shared by all boards, which matters wherever a test opens more than one.
class KeyboardHintTest : public GameplayFixture {
protected:
    bool key(int code, unsigned modifiers = engine::kKeyModifierNone) {
        return director()->getEventDispatcher()->dispatchKeyPressed(code, modifiers);
    }
    GameplayScene* openFramed(int stars, int idx = 7) {
        UserVarsManager::manager()->setHintsCount(stars);
        return open(makeItem(10, 10, framedPicture(), idx));
    }
    // Moves only right and down, so `at` must be a cell of the board that is not left of or above
    // the cursor. A fresh board starts at (0, 0).
    void cursorTo(const GameplayScene* board, const engine::Vec2& at) {
        while (board->getKeyCursor().x < at.x) key(engine::kKeyRight);
        while (board->getKeyCursor().y < at.y) key(engine::kKeyDown);
    }
    // Runs one frame so that a pending change to the shop takes place. Calling it can therefore
    // replace the running scene.
    bool shopShown() {
        advanceFrames(1);
        return dynamic_cast<ShopScene*>(director()->getRunningScene()->getChildren().front()) != nullptr;
    }
    static int preview(const GameplayScene* board, float x, float y) {
        return board->getCellNode(engine::Vec2(x, y))->getPreviewPenColor();
    }
};

TEST_F(KeyboardHintTest, HTakesTheHintGroupAndThenStepsThroughItsSizes) {
    GameplayScene* board = openFramed(10);
    ASSERT_NE(board, nullptr);
    // Moves the cursor to (1, 1), the nearest cell to the corner where a full 3 x 3 block fits, so
    // the sizes cover 1, 5 and 9 cells with nothing cut off.
    key(engine::kKeyRight);
    key(engine::kKeyDown);
    struct Case {
        int key;
        kToolsGroupType group;
        kHintToolType size;
        size_t previewed;  // cells the preview at (1, 1) covers
    };
    // The steps build on each other. From drawing, H only enters the group and keeps the size;
    // inside it, H goes to the next size and from the third back to the first.
    const Case cases[] = {
        {'h', kToolsGroupHint, kHintToolSize1, 1}, {'h', kToolsGroupHint, kHintToolSize2, 5},
        {'h', kToolsGroupHint, kHintToolSize3, 9}, {'h', kToolsGroupHint, kHintToolSize1, 1},
        {'1', kToolsGroupDraw, kHintToolSize1, 0},  // a colour key goes back to drawing
        {'h', kToolsGroupHint, kHintToolSize1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(board->getToolsGroup(), c.group) << static_cast<char>(c.key);
        EXPECT_EQ(board->getHintSize(), c.size);
        EXPECT_EQ(board->getHintApplyPointsByHintSize().size(), c.previewed);
        EXPECT_EQ(board->isHintShown(), c.previewed > 0);
        if (c.previewed > 0) {
            EXPECT_EQ(preview(board, 1, 1), kDrawToolStar);
        }
    }
    EXPECT_EQ(grid(board), std::string(100, '?')) << "choosing writes nothing";
}

TEST_F(KeyboardHintTest, SpaceAtTheCursorDoesWhatATapThereAndTheApplyButtonDo) {
    struct Case {
        const char* name;
        int stars;
        kHintToolType size;
        engine::Vec2 at;
        int spent;  // 0 with too few stars: the shop opens instead
    };
    // Only cells on the board are paid. The cross at {0, 3} has five cells with one off the left
    // edge, which leaves 4, and the block at {0, 0} keeps 4 of 9. Three stars cannot pay for a
    // full block, so nothing is spent.
    const Case cases[] = {
        {"a cell of the frame", 5, kHintToolSize1, {0, 3}, 1},
        {"a blank cell, marked blank", 5, kHintToolSize1, {4, 4}, 1},
        {"a cross at the edge", 5, kHintToolSize2, {0, 3}, 4},
        {"a block in the corner", 10, kHintToolSize3, {0, 0}, 4},
        {"three stars for a block", 3, kHintToolSize3, {4, 4}, 0},
        {"no stars", 0, kHintToolSize1, {2, 2}, 0},
    };
    // Raised before each board, so the six cases use 101 to 112 and no two boards share a puzzle.
    int idx = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Outcome {
            std::string grid;
            int stars;
            int usedStars;
            int undoSteps;
            bool shop;
            std::string lastTip;
        };
        auto outcome = [&](GameplayScene* board) {
            // Values in braces are worked out from left to right. The board is read first, because
            // shopShown() runs a frame that may replace its scene, and the last tip is taken after
            // that.
            return Outcome{grid(board), UserVarsManager::manager()->getHintsCount(), board->getModel()->getUsedStars(),
                           board->getModel()->getUndoStackLength(), shopShown(), tips().back()};
        };

        GameplayScene* byKeys = openFramed(c.stars, ++idx);
        ASSERT_NE(byKeys, nullptr);
        // Enters the group; the loop below then steps on until the wanted size comes up.
        key('h');
        while (byKeys->getHintSize() != c.size) key('h');
        cursorTo(byKeys, c.at);
        EXPECT_TRUE(key(engine::kKeySpace));
        // Has to be taken before the second board opens, since openFramed() sets the shared
        // balance again.
        const Outcome keys = outcome(byKeys);

        // The same picture and the same number of stars, played by touch to give the result the
        // keys must match.
        GameplayScene* byMouse = openFramed(c.stars, ++idx);
        ASSERT_NE(byMouse, nullptr);
        byMouse->clickOnToolsGroup(kToolsGroupHint);
        byMouse->clickOnHintTool(c.size);
        tapCell(byMouse, c.at.x, c.at.y);
        byMouse->applyHintHelper();
        const Outcome mouse = outcome(byMouse);

        EXPECT_EQ(keys.grid, mouse.grid);
        EXPECT_EQ(keys.stars, c.stars - c.spent);
        EXPECT_EQ(keys.stars, mouse.stars);
        // One paid hint counts once, however many stars it took.
        EXPECT_EQ(keys.usedStars, c.spent > 0 ? 1 : 0);
        EXPECT_EQ(keys.usedStars, mouse.usedStars);
        EXPECT_EQ(keys.undoSteps, mouse.undoSteps);
        EXPECT_EQ(keys.shop, c.spent == 0);
        EXPECT_EQ(keys.shop, mouse.shop);
        EXPECT_EQ(keys.lastTip, mouse.lastTip);
        if (c.spent > 0) {
            // Place in the row-by-row string: {4, 4} gives 44, a blank '0', and {0, 3} gives 30, a
            // '1' of the frame.
            const size_t at = static_cast<size_t>(c.at.y * 10 + c.at.x);
            EXPECT_EQ(keys.grid[at], framedPicture()[at]) << "the solution's value";
        } else {
            EXPECT_EQ(keys.grid, std::string(100, '?'));
        }
        // Each case starts with the tips of a first-time player.
        morvane::Drive::shared()->setInt(GameplayScene::kKeyHintsUsed, 0);
        bridge_->calls.clear();
    }
}

TEST_F(KeyboardHintTest, NoStarIsSpentOnCellsThePlayerHasNotSeenPreviewed) {
    GameplayScene* board = openFramed(10);
    ASSERT_NE(board, nullptr);
    // Chosen by click and not with H, so no preview appears at the cursor. That is the state the
    // first step needs.
    board->clickOnToolsGroup(kToolsGroupHint);
    ASSERT_FALSE(board->isHintShown());
    struct Step {
        const char* what;
        bool shownAfter;
        int starsAfter;
    };
    // The cursor stays on (0, 0) throughout.
    const Step steps[] = {
        {"Space where no preview stands shows it", true, 10},
        {"Space on the preview applies it", false, 9},
        {"Space after the hint shows it again", true, 9},
    };
    for (const Step& step : steps) {
        key(engine::kKeySpace);
        EXPECT_EQ(board->isHintShown(), step.shownAfter) << step.what;
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), step.starsAfter) << step.what;
    }
    // A finger moved the preview away: Space brings it back to the cursor first.
    tapCell(board, 5, 5);
    // The star preview was on (5, 5), away from the cursor. This press only moves it back to (0,
    // 0), so the balance stays at 9.
    key(engine::kKeySpace);
    EXPECT_EQ(preview(board, 0, 0), kDrawToolStar);
    EXPECT_EQ(preview(board, 5, 5), kDrawToolNone);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 9);

    // Undo takes back the grid, not the star nor the count of hints.
    EXPECT_EQ(grid(board)[0], '1');
    // The hint was written as an undo entry, so its cell becomes undecided again, but the paid
    // star is not returned.
    key('z', engine::kKeyModifierCtrl);
    EXPECT_EQ(grid(board), std::string(100, '?'));
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 9);
    EXPECT_EQ(board->getModel()->getUsedStars(), 1);
}

TEST_F(KeyboardHintTest, InTheHintGroupShiftPaintsNothingWhileXAndBackspaceStillWrite) {
    GameplayScene* board = openFramed(10);
    ASSERT_NE(board, nullptr);
    key('h');
    // In the hint group Shift with an arrow is just a move: two presses take the cursor and its
    // preview to (2, 0) and add no undo entry.
    key(engine::kKeyRight, engine::kKeyModifierShift);
    key(engine::kKeyRight, engine::kKeyModifierShift);
    EXPECT_EQ(grid(board), std::string(100, '?'));
    EXPECT_EQ(board->getModel()->getUndoStackLength(), 0);
    EXPECT_EQ(preview(board, 2, 0), kDrawToolStar) << "the preview followed the cursor";

    // As the secondary button, X marks blank whatever the group, and Shift
    // carries its stroke; the preview stays with the cursor.
    key('x');
    // Carries on the stroke X began at (2, 0) to (3, 0). Both cells belong to one stroke, so there
    // is one undo entry.
    key(engine::kKeyRight, engine::kKeyModifierShift);
    EXPECT_EQ(grid(board).substr(0, 5), "??00?");
    EXPECT_EQ(board->getModel()->getUndoStackLength(), 1);
    EXPECT_EQ(preview(board, 3, 0), kDrawToolStar);
    // Clears the cell under the cursor, (3, 0), and leaves the blank at (2, 0). Writing to the
    // grid does not take the preview away.
    key(engine::kKeyBackspace);
    EXPECT_EQ(grid(board).substr(0, 5), "??0??");
    EXPECT_TRUE(board->isHintShown());
}

TEST_F(KeyboardHintTest, TheTipsComeInTheOrderATouchPlayerSeesThem) {
    GameplayScene* board = openFramed(10);
    ASSERT_NE(board, nullptr);
    // H puts the preview on the cursor at once and gives the first tip. The two moves then bring
    // the second tip only once, and Space pays and brings the last.
    key('h');
    key(engine::kKeyRight);
    key(engine::kKeyRight);
    key(engine::kKeySpace);
    const std::vector<std::string> expected = {"Use stars to open blank cells", "Now click on check button to open cells",
                                               "Excellent! Good luck!"};
    EXPECT_EQ(tips(), expected);
}

}  // namespace
