// Keyboard play on the board: the cursor, the keys that write cells, the
// strokes Shift carries along a line, the colour keys and redo.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "nodes/board_cursor_node.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// Drives a board with key presses and checks what they do to it. Each test opens a small puzzle,
// sends keys through key() to the director's event dispatcher, and then reads the grid, the
// cursor, the selected tool or the undo stack. The board keeps its state between presses, so the
// order of keys within a test matters.
constexpr unsigned kShift = engine::kKeyModifierShift;
constexpr unsigned kCtrl = engine::kKeyModifierCtrl;

class KeyboardTest : public GameplayFixture {
protected:
    // Returns the dispatcher's answer, which the tests read as whether the key was used. A used
    // key may still change nothing, such as Left at the left edge.
    bool key(int code, unsigned modifiers = engine::kKeyModifierNone) {
        return director()->getEventDispatcher()->dispatchKeyPressed(code, modifiers);
    }
    // The grid string holds one character per cell, row after row: on a board 5 wide, row 2 is
    // characters 10 to 14. A y beyond the board can make substr throw.
    std::string row(const GameplayScene* board, int y) const {
        return grid(board).substr(static_cast<size_t>(y * board->getModel()->getWidth()),
                                  static_cast<size_t>(board->getModel()->getWidth()));
    }
};

TEST_F(KeyboardTest, TheCursorStopsAtEveryEdge) {
    GameplayScene* board = open(4, 3, "111100001111");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getCursorNode(), nullptr) << "no cursor until a key is used";
    struct Case {
        int key;
        engine::Vec2 expected;
    };
    // The first key brings the cursor up at (0, 0). The fourth Right and the third Down push
    // against the far edges, x = 3 and y = 2, and still count as used.
    const Case walk[] = {
        {engine::kKeyLeft, {0, 0}},  {engine::kKeyUp, {0, 0}},    {engine::kKeyRight, {1, 0}},
        {engine::kKeyRight, {2, 0}}, {engine::kKeyRight, {3, 0}}, {engine::kKeyRight, {3, 0}},
        {engine::kKeyDown, {3, 1}},  {engine::kKeyDown, {3, 2}},  {engine::kKeyDown, {3, 2}},
        {engine::kKeyLeft, {2, 2}},
    };
    for (const Case& step : walk) {
        EXPECT_TRUE(key(step.key));
        EXPECT_EQ(board->getKeyCursor(), step.expected);
    }
    ASSERT_NE(board->getCursorNode(), nullptr);
    EXPECT_EQ(board->getCursorNode()->getFramedCentre(), board->mapPoint_grip2layer(engine::Vec2(2, 2)));
    // Moving writes nothing.
    EXPECT_EQ(grid(board), std::string(12, '?'));
    EXPECT_EQ(board->getModel()->getUndoStackLength(), 0);
}

TEST_F(KeyboardTest, TheCursorsLinesKeepTheirWidthOnTheScreenAtEveryZoom) {
    GameplayScene* board = open(10, 10, std::string(100, '1'));
    ASSERT_NE(board, nullptr);
    key(engine::kKeyRight);
    // updateGridScale() adds to the current scale, so the passes build up: 0, then 0.2, then 0.53
    // above the start, as far as the upper limit allows.
    for (const float zoom : {0.0f, 0.2f, 0.33f}) {
        board->updateGridScale(zoom);
        const BoardCursorNode* cursor = board->getCursorNode();
        const engine::Vec2 a = cursor->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 b = cursor->convertToWorldSpace(engine::Vec2(cursor->getLineWidth(), 0));
        EXPECT_NEAR(std::abs(b.x - a.x), BoardCursorNode::kLinePixels, 0.01f) << "zoom +" << zoom;
    }
}

TEST_F(KeyboardTest, SpaceXAndBackspaceWriteTheCellUnderTheCursorEachAsOneUndoStep) {
    GameplayScene* board = open(4, 1, "1100");
    ASSERT_NE(board, nullptr);
    struct Case {
        int key;
        const char* row;
    };
    const Case cases[] = {
        {engine::kKeySpace, "1???"},      // a colour on an undecided cell
        {engine::kKeySpace, "0???"},      // the tap's cycle: blank mark next
        {engine::kKeySpace, "????"},      // then undecided
        {'x', "0???"},                    // X marks blank whatever it held
        {'x', "0???"},
        {engine::kKeyBackspace, "????"},  // Backspace erases
    };
    int steps = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(key(c.key));
        EXPECT_EQ(row(board, 0), c.row);
        // A key is a step even when the cell keeps its value: the second X leaves 0 in place and
        // still takes the stack from 4 to 5.
        EXPECT_EQ(board->getModel()->getUndoStackLength(), ++steps);
        EXPECT_EQ(shownValue(board, 0, 0), cellValue(board, 0, 0));
    }
}

TEST_F(KeyboardTest, ShiftCarriesAStrokeAlongItsLineAsOneUndoStep) {
    GameplayScene* board = open(5, 5, std::string(25, '1'));
    ASSERT_NE(board, nullptr);
    // Begun by X: the stroke marks blank as it goes, and stops at the edge.
    key('x');
    // Four presses reach cell 4; the last two push against the edge, adding no undo step and
    // leaving the stroke active.
    for (int i = 0; i < 6; ++i) key(engine::kKeyRight, kShift);
    EXPECT_EQ(row(board, 0), "00000");
    EXPECT_EQ(board->getModel()->getUndoStackLength(), 1);
    EXPECT_TRUE(board->isKeyStrokeActive());

    // Turning down starts the next stroke, doing the same along the column.
    key(engine::kKeyDown, kShift);
    key(engine::kKeyDown, kShift);
    EXPECT_EQ(board->getModel()->getUndoStackLength(), 2);
    EXPECT_EQ(cellValue(board, 4, 2), kDrawToolEmpty);

    // A plain arrow ends it; Shift then starts a stroke of the selected tool.
    key(engine::kKeyLeft);
    key(engine::kKeyLeft, kShift);
    key(engine::kKeyLeft, kShift);
    // The plain Left moved to cell 3 without writing. The stroke then filled that starting cell
    // along with cells 2 and 1, while cell 4 keeps the blank from the downward stroke.
    EXPECT_EQ(row(board, 2), "?1110");
    EXPECT_EQ(board->getModel()->getUndoStackLength(), 3);

    // One undo per stroke, however long.
    key('z', kCtrl);
    EXPECT_EQ(row(board, 2), "????0");
    key('z', kCtrl);
    EXPECT_EQ(row(board, 1), "?????");
    EXPECT_EQ(row(board, 0), "00000");
    key('z', kCtrl);
    EXPECT_EQ(grid(board), std::string(25, '?'));
}

TEST_F(KeyboardTest, UndoAndRedoKeysAndTheUndoButtonAgree) {
    GameplayScene* board = open(3, 1, "111");
    ASSERT_NE(board, nullptr);
    key(engine::kKeySpace);
    // Shift continues the stroke Space began, so cells 0 and 1 are one undo step and the X on cell
    // 2 is the second.
    key(engine::kKeyRight, kShift);
    key(engine::kKeyRight);
    key('x');
    ASSERT_EQ(row(board, 0), "110");
    EXPECT_TRUE(key('z', kCtrl));
    EXPECT_TRUE(key('z', kCtrl));
    EXPECT_EQ(row(board, 0), "???");
    EXPECT_EQ(board->getUndoButton()->getOpacity(), 100);
    EXPECT_TRUE(key('y', kCtrl));
    EXPECT_EQ(row(board, 0), "11?");
    EXPECT_EQ(board->getUndoButton()->getOpacity(), 255);
    EXPECT_TRUE(key('z', kCtrl | kShift));
    EXPECT_EQ(row(board, 0), "110");
    // Nothing left to redo; a new move forgets what was undone.
    EXPECT_TRUE(key('y', kCtrl));
    EXPECT_EQ(row(board, 0), "110");
    key('z', kCtrl);
    // Cell 2 is already undecided, so no cell changes, but this still counts as a new move. If it
    // did not drop the redo, Ctrl+Y would bring 110 back.
    key(engine::kKeyBackspace);
    EXPECT_TRUE(key('y', kCtrl));
    EXPECT_EQ(row(board, 0), "11?");
    EXPECT_EQ(shownValue(board, 2, 0), kDrawToolEraser);
}

TEST_F(KeyboardTest, ColourKeysPickThePuzzlesColoursInOrderAndNoMore) {
    // Colours 2, 4 and the grey 9, with blanks.
    GameplayScene* board = open(4, 1, "2490");
    ASSERT_NE(board, nullptr);
    board->clickOnToolsGroup(kToolsGroupZoomAndMove);
    struct Case {
        int key;
        bool used;
        kDrawToolType tool;
    };
    // A digit is a place in the puzzle's list of colours, not a colour number: 3 picks colour 9.
    // Blank takes no place, so 4 finds nothing and the tool stays.
    const Case cases[] = {
        {'3', true, kDrawToolColor9}, {'1', true, kDrawToolColor2}, {'2', true, kDrawToolColor4},
        {'4', false, kDrawToolColor4}, {'6', false, kDrawToolColor4}, {'0', false, kDrawToolColor4},
        {'7', false, kDrawToolColor4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key(c.key), c.used) << static_cast<char>(c.key);
        EXPECT_EQ(board->getDrawTool(), c.tool) << static_cast<char>(c.key);
    }
    // The colours are the draw group's: choosing one shows them.
    EXPECT_EQ(board->getToolsGroup(), kToolsGroupDraw);
    key(engine::kKeySpace);
    EXPECT_EQ(cellValue(board, 0, 0), kDrawToolColor4);
}

TEST_F(KeyboardTest, KeysSolveAPuzzleAndTheCompleteScreenFollows) {
    GameplayScene* board = open(3, 2, "101011");
    ASSERT_NE(board, nullptr);
    key(engine::kKeySpace);
    key(engine::kKeyRight, kShift);
    key(engine::kKeyRight, kShift);
    // The stroke filled the whole top row, so the middle is erased again. The grid ends as 1?1
    // over ?11: the puzzle is complete with its blanks still undecided.
    key(engine::kKeyLeft);
    key(engine::kKeyBackspace);
    key(engine::kKeyDown);
    key(engine::kKeySpace);
    key(engine::kKeyRight, kShift);
    ASSERT_TRUE(board->getModel()->isGameComplete());
    advance(GameplayScene::kStrokeCheckDelay + 0.1f);
    advanceFrames(1);
    // The cast gives null for another kind of screen. The old board is just compared by address,
    // as it may be gone by now.
    EXPECT_NE(dynamic_cast<GameplayScene*>(director()->getRunningScene()->getChildren().front()), board);
}

TEST_F(KeyboardTest, AFingerOnTheBoardOwnsItAndTheTutorialTakesNoKeys) {
    GameplayScene* board = open(3, 1, "111");
    ASSERT_NE(board, nullptr);
    key(engine::kKeySpace);
    press(cellWorld(board, 2, 0));
    EXPECT_FALSE(board->isKeyStrokeActive()) << "a touch ends the key's stroke";
    // Had this Space been taken, cell 0 would have gone from 1 to the blank mark.
    EXPECT_FALSE(key(engine::kKeySpace));
    release(cellWorld(board, 2, 0));
    EXPECT_EQ(row(board, 0), "1?1");
    EXPECT_FALSE(key(engine::kKeyLeft, engine::kKeyModifierAlt));
}

}  // namespace
