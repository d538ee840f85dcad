// Strokes on the board: the tap cycle, the direction lock, clamping, undo,
// crossing out clues and the ruler.

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "nodes/grid_cond_node.h"
#include "nodes/grid_rule_node.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// 10 x 10 using the blank mark and colours 1, 2 and 3.
std::string colourful() {
    // Characters go row by row, left to right, so the string is 100 long. Row 2, column 3 takes
    // index 5 % 4 = 1 and gets '1', which makes diagonal stripes with all four values in each row.
    std::string cells;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) cells += "0123"[(row + column) % 4];
    }
    return cells;
}

// The grid with the listed cells set to `value`, every other cell undecided.
std::string gridWith(const std::vector<engine::Vec2>& cells, char value) {
    // Uses the same row-by-row order as getUserSequence(), so the two strings can be compared
    // directly. Cell {3, 4} lands at 4 * 10 + 3 = 43. The width of 10 is fixed here, so the helper
    // fits only 10 x 10 boards, and the cast is needed because Vec2 holds floats.
    std::string expected(100, '?');
    for (const auto& cell : cells) expected[static_cast<size_t>(cell.y * 10 + cell.x)] = value;
    return expected;
}

// Gives each test its own fresh, undecided board. The `screen` pointer is only borrowed from the
// scene that open() shows, so it must not be deleted here.
class DrawingTest : public GameplayFixture {
protected:
    void SetUp() override {
        // Must come first, because open() needs the assets, metrics and settings that the base
        // prepares.
        GameplayFixture::SetUp();
        screen = open(10, 10, colourful());
        ASSERT_NE(screen, nullptr);
    }
    // Writes straight to the model, so no stroke is made and no undo entry is added. The second
    // call is needed because the cell nodes do not follow the model by themselves here, and
    // shownValue() reads the nodes.
    void setCell(float x, float y, int value) {
        screen->getModel()->setUserPenColorByPoint({x, y}, value);
        screen->updateGridVisualState();
    }
    GameplayScene* screen = nullptr;
};

// The drag tests below rely on this: they expect '1' in the grid without choosing a tool first.
TEST_F(DrawingTest, TheFirstColourIsTheStartingTool) { EXPECT_EQ(screen->getDrawTool(), kDrawToolColor1); }

TEST_F(DrawingTest, ATapCyclesColourBlankUndecided) {
    struct Case {
        const char* name;
        int before;
        kDrawToolType tool;
        int after;
    };
    // In `before` and `after`, -1 is undecided, 0 is blank and a positive number is a colour. Only
    // a colour tool cycles, and only on its own colour or on blank: colour 2 turns 2 into 0 and 0
    // into -1, but simply replaces a 3.
    const Case cases[] = {
        {"colour on undecided", -1, kDrawToolColor2, 2},
        {"same colour becomes blank", 2, kDrawToolColor2, 0},
        {"blank becomes undecided", 0, kDrawToolColor2, -1},
        {"another colour is painted over", 3, kDrawToolColor2, 2},
        {"the eraser does not cycle", 2, kDrawToolEraser, -1},
        {"the blank mark does not cycle", 0, kDrawToolEmpty, 0},
        {"the blank mark covers a colour", 3, kDrawToolEmpty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCell(4, 4, c.before);
        screen->clickOnDrawTool(c.tool);
        tapCell(screen, 4, 4);
        EXPECT_EQ(cellValue(screen, 4, 4), c.after);
        EXPECT_EQ(shownValue(screen, 4, 4), c.after);
    }

    // The same cycle without resetting in between, so each tap starts from what the previous one
    // left: -1 to 2, 2 to 0, 0 to -1.
    setCell(1, 1, -1);
    screen->clickOnDrawTool(kDrawToolColor2);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        tapCell(screen, 1, 1);
        seen.push_back(cellValue(screen, 1, 1));
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 0, -1}));
}

TEST_F(DrawingTest, ADragLocksToTheRowOrColumnItLeavesFirst) {
    struct Case {
        const char* name;
        std::vector<engine::Vec2> path;
        std::vector<engine::Vec2> painted;
        int direction;
    };
    // The larger distance from the first cell decides. From {2, 4} to {6, 5} it is 4 across
    // against 1 down, so the row wins and the finger's drift to row 5 is ignored. From {5, 5} to
    // {3, 3} both are 2 and the row still wins. A direction of 1 means row and -1 means column.
    const Case cases[] = {
        {"mostly sideways: the row", {{2, 4}, {6, 5}}, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}, 1},
        {"mostly down: the column", {{2, 4}, {3, 6}}, {{2, 4}, {2, 5}, {2, 6}}, -1},
        {"a tie goes to the row", {{5, 5}, {3, 3}}, {{3, 5}, {4, 5}, {5, 5}}, 1},
        {"the lock holds once made", {{2, 4}, {3, 4}, {3, 9}}, {{2, 4}, {3, 4}}, 1},
        {"backwards along a column", {{7, 6}, {7, 2}}, {{7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one board, so marks of the previous stroke would otherwise show up in
        // the full grid comparison below.
        screen->getModel()->resetUserData();
        press(cellWorld(screen, c.path.front().x, c.path.front().y));
        // One move may jump over several cells, as from {2, 4} to {6, 5}. The stroke has to fill
        // in the cells between, which is why `painted` lists more cells than `path`.
        for (size_t i = 1; i < c.path.size(); ++i) move(cellWorld(screen, c.path[i].x, c.path[i].y));
        // Read while the finger is still down, so it is the lock of the running stroke that is
        // checked.
        EXPECT_EQ(screen->getStrokeDirection(), c.direction);
        // The previews show what the stroke is about to paint.
        for (const auto& cell : c.painted) {
            EXPECT_EQ(screen->getCellNode(cell)->getPreviewPenColor(), kDrawToolColor1);
        }
        release(cellWorld(screen, c.path.back().x, c.path.back().y));
        EXPECT_EQ(grid(screen), gridWith(c.painted, '1'));
        // One cell the stroke never touched and one it painted: neither may keep a preview once
        // the finger is up.
        for (GridCellNode* cell : std::vector<GridCellNode*>{screen->getCellNode({0, 0}), screen->getCellNode(c.painted[0])}) {
            EXPECT_EQ(cell->getPreviewPenColor(), kDrawToolNone);
        }
    }
}

TEST_F(DrawingTest, ADragBackToItsFirstCellPaintsItWithoutCycling) {
    // The cell already holds the tool's own colour, so a plain tap would turn it blank. Having
    // left the cell once makes the touch a drag, which paints 1 over 1. Cell (3, 2) stays
    // undecided because the stroke has shrunk back to one cell by the time it is released.
    setCell(2, 2, 1);
    stroke(screen, {{2, 2}, {3, 2}, {2, 2}});
    EXPECT_EQ(cellValue(screen, 2, 2), 1);
    EXPECT_EQ(cellValue(screen, 3, 2), -1);
    EXPECT_EQ(screen->getModel()->getUndoStackLength(), 1);
}

TEST_F(DrawingTest, StrokesPastTheEdgeAreClampedAndEndWhereTheLastMoveLeftThem) {
    press(cellWorld(screen, 7, 2));
    // Far right of the 960 wide window but still at the height of row 2, so the lock takes the row
    // and the column is clamped to 9.
    move(engine::Vec2(5000, cellWorld(screen, 7, 2).y));
    // Lifted off the window: the previews said 7 to 9, so 7 to 9 it is.
    release(engine::Vec2(-300, -300));
    // The release point lies to the lower left. Had it been used as a last move, the stroke would
    // have turned back towards column 0.
    EXPECT_EQ(grid(screen), gridWith({{7, 2}, {8, 2}, {9, 2}}, '1'));

    screen->getModel()->resetUserData();
    press(cellWorld(screen, 4, 3));
    // Going down first locks the column with rows 3 to 5 previewed. The next move swings the
    // stroke round its first cell: rows 4 and 5 drop out and rows 0 to 2 come in, so just 0 to 3
    // are painted.
    move(cellWorld(screen, 4, 5));
    // Up into the column clues and beyond the top of the screen.
    move(engine::Vec2(cellWorld(screen, 4, 0).x, 5000));
    release(engine::Vec2(cellWorld(screen, 4, 0).x, 5000));
    EXPECT_EQ(grid(screen), gridWith({{4, 0}, {4, 1}, {4, 2}, {4, 3}}, '1'));
}

TEST_F(DrawingTest, TouchesOffTheGridAndSecondFingersStartNothing) {
    // Beside the board, on the toolbar side of the paper.
    tap(engine::Vec2(130, 320));
    EXPECT_EQ(screen->getModel()->getUndoStackLength(), 0);

    press(cellWorld(screen, 1, 1));
    auto* dispatcher = director()->getEventDispatcher();
    // Touch id 1 arrives while the press on (1, 1) is still held. It must neither paint its own
    // column nor bend the first stroke, which therefore ends as a simple tap with a single undo
    // entry.
    dispatcher->dispatchTouchBegan(1, cellWorld(screen, 5, 5));
    dispatcher->dispatchTouchMoved(1, cellWorld(screen, 5, 8));
    dispatcher->dispatchTouchEnded(1, cellWorld(screen, 5, 8));
    release(cellWorld(screen, 1, 1));
    EXPECT_EQ(grid(screen), gridWith({{1, 1}}, '1'));
    EXPECT_EQ(screen->getModel()->getUndoStackLength(), 1);
}

TEST_F(DrawingTest, EveryMarkingStrokeIsOneUndoEntryEvenWhenNothingChanges) {
    struct Case {
        kDrawToolType tool;
        int entries;
    };
    // The order matters. All strokes cover the same four cells and nothing is reset between them,
    // so the grid goes to 3, then 0, then undecided, and the undo steps below walk back through
    // those states. The rule tool only measures and adds no entry.
    const Case cases[] = {
        {kDrawToolColor3, 1}, {kDrawToolEmpty, 1}, {kDrawToolEraser, 1}, {kDrawToolRule, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        screen->clickOnDrawTool(c.tool);
        const int before = screen->getModel()->getUndoStackLength();
        // The eraser over undecided cells changes nothing and still counts.
        stroke(screen, {{0, 9}, {3, 9}});
        EXPECT_EQ(screen->getModel()->getUndoStackLength() - before, c.entries);
    }
    // Each undo takes back one whole stroke.
    EXPECT_EQ(grid(screen), std::string(100, '?'));
    // Takes back the eraser's stroke, so the blanks it removed return. The next undo uncovers
    // colour 3 and the one after that the untouched grid.
    screen->undo();
    EXPECT_EQ(grid(screen), gridWith({{0, 9}, {1, 9}, {2, 9}, {3, 9}}, '0'));
    EXPECT_EQ(shownValue(screen, 2, 9), 0);
    screen->undo();
    EXPECT_EQ(grid(screen), gridWith({{0, 9}, {1, 9}, {2, 9}, {3, 9}}, '3'));
    // One entry is left, so the button is still fully opaque. It fades to 100 only when the stack
    // is empty.
    EXPECT_EQ(screen->getUndoButton()->getOpacity(), 255);
    screen->undo();
    EXPECT_EQ(grid(screen), std::string(100, '?'));
    EXPECT_EQ(screen->getUndoButton()->getOpacity(), 100);

    // The earlier clicks made the same sound, so the record is emptied to count only the undo that
    // follows. With an empty stack that undo still clicks but leaves the grid alone.
    engine::AudioEngine::instance().clearRecord();
    screen->undo();
    EXPECT_EQ(playsOf("click-on-tool"), 1);
    EXPECT_EQ(grid(screen), std::string(100, '?'));
}

TEST_F(DrawingTest, TheRulerMeasuresTheStrokeAndGoesWithTheFinger) {
    press(cellWorld(screen, 7, 3));
    move(cellWorld(screen, 3, 3));
    auto* rule = dynamic_cast<GridRuleNode*>(screen->getRuler());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->getLocalZOrder(), GameplayScene::kRulerZ);
    const float s = screen->getCellSize();
    // The clues push the grid away from the board's origin by the longest clue length times the
    // cell size, once in x and once in y. The ruler is placed in the same board coordinates.
    const float left = static_cast<float>(screen->getModel()->getMaxLengthLCond()) * s;
    const float top = static_cast<float>(screen->getModel()->getMaxLengthTCond()) * s;
    EXPECT_EQ(rule->getPosition(), engine::Vec2(left, top));
    std::vector<std::string> labels;
    // The labels sit two levels down, inside the strips, and are gathered in child order.
    for (engine::Node* strip : rule->getChildren()) {
        for (engine::Node* child : strip->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label->getString());
        }
    }
    // Dragging from column 7 back to 3 covers five cells, with three free before them (0 to 2) and
    // two after (8 and 9): 3 + 5 + 2 = 10.
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "5", "2"}));
    release(cellWorld(screen, 3, 3));
    EXPECT_EQ(screen->getRuler(), nullptr);

    // Along a column it is turned and starts at the grid's bottom-left corner.
    press(cellWorld(screen, 2, 1));
    move(cellWorld(screen, 2, 4));
    ASSERT_NE(screen->getRuler(), nullptr);
    EXPECT_FLOAT_EQ(screen->getRuler()->getRotation(), 90.0f);
    // The x stays the same as for a row, while y moves by the full height of ten cells.
    EXPECT_EQ(screen->getRuler()->getPosition(), engine::Vec2(left, top + 10 * s));
    release(cellWorld(screen, 2, 4));
}

TEST_F(DrawingTest, TappingAClueCrossesItOutAndBackAndTheSaveKeepsIt) {
    // The same tag finds the clue's node on the board layer and its crossed-out state in the
    // model, so both can be checked for one clue.
    const int32_t tag = GameplayScene::getTagByLCondPoint({0, 2});
    auto* clue = dynamic_cast<GridCondNode*>(screen->getBoardLayer()->getChildByTag(tag));
    ASSERT_NE(clue, nullptr);
    // The node's position is in board coordinates, while touches need world points.
    const engine::Vec2 at = boardWorld(screen, clue->getPosition());
    tap(at);
    EXPECT_FALSE(clue->getIsEnabled());
    EXPECT_TRUE(screen->getModel()->isCondHelperTurnedOff(tag));
    EXPECT_EQ(playsOf("short-click"), 1);
    // Crossing out a clue is not a stroke, so undo does not cover it.
    EXPECT_EQ(screen->getModel()->getUndoStackLength(), 0);
    ASSERT_TRUE(screen->getModel()->saveUserData());
    ModelLevel reread(screen->getModel());
    EXPECT_TRUE(reread.isCondHelperTurnedOff(tag));

    tap(at);
    EXPECT_TRUE(clue->getIsEnabled());
    EXPECT_FALSE(screen->getModel()->isCondHelperTurnedOff(tag));
}

}  // namespace

namespace {

// Keeps the colourful board and adds direct access to the dispatcher, for input that carries a
// button, a key or a wheel step.
class DesktopExtrasTest : public DrawingTest {
protected:
    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }
};

TEST_F(DesktopExtrasTest, TheRightButtonMarksBlankWithItsOwnUndoEntryWhateverTheTool) {
    screen->clickOnDrawTool(kDrawToolColor2);
    stroke(screen, {{0, 0}, {4, 0}});
    // With this group chosen the draw tool is not active, yet the right button has to paint all
    // the same.
    screen->clickOnToolsGroup(kToolsGroupZoomAndMove);
    dispatcher()->dispatchTouchBegan(0, cellWorld(screen, 1, 0), engine::TouchButton::Secondary);
    // Only the first event names the button, so the stroke has to remember it until the touch
    // ends.
    dispatcher()->dispatchTouchMoved(0, cellWorld(screen, 3, 0));
    dispatcher()->dispatchTouchEnded(0, cellWorld(screen, 3, 0));
    // The first stroke gave "22222" and the right drag blanked columns 1 to 3. Each has its own
    // undo entry, hence 2.
    EXPECT_EQ(grid(screen).substr(0, 5), "20002");
    EXPECT_EQ(screen->getModel()->getUndoStackLength(), 2);
    // A right tap marks blank too rather than cycling, and the tool is untouched.
    dispatcher()->dispatchTouchBegan(0, cellWorld(screen, 0, 0), engine::TouchButton::Secondary);
    dispatcher()->dispatchTouchEnded(0, cellWorld(screen, 0, 0));
    EXPECT_EQ(grid(screen).substr(0, 5), "00002");
    EXPECT_EQ(screen->getDrawTool(), kDrawToolColor2);
    EXPECT_EQ(screen->getToolsGroup(), kToolsGroupZoomAndMove);

    // Takes back just the right tap on column 0. The right drag before it stays, so columns 1 to 3
    // are still blank.
    EXPECT_TRUE(dispatcher()->dispatchKeyPressed('z', engine::kKeyModifierCtrl));
    EXPECT_EQ(grid(screen).substr(0, 5), "20002");
    // Without Ctrl the key is not handled at all, and the result tells the caller so.
    EXPECT_FALSE(dispatcher()->dispatchKeyPressed('z', engine::kKeyModifierNone));
    EXPECT_EQ(grid(screen).substr(0, 5), "20002");
}

TEST_F(DesktopExtrasTest, TheWheelZoomsAboutThePointerAndTheMiddleButtonMoves) {
    const float fitted = screen->getMinScale();
    const engine::Vec2 pointer = cellWorld(screen, 7, 2);
    dispatcher()->dispatchScroll(pointer, 2);
    EXPECT_NEAR(screen->getBoardContainer()->getScale(), fitted + 2 * GameplayScene::kWheelZoomStep, 1e-4f);
    // The cell under the pointer stays under it.
    EXPECT_NEAR(cellWorld(screen, 7, 2).x, pointer.x, 0.5f);
    EXPECT_NEAR(cellWorld(screen, 7, 2).y, pointer.y, 0.5f);
    // Far more steps than the range allows, to reach both ends: the scale stops at 1.33 going up
    // and at the fitted scale going down, where the board also returns to its origin.
    dispatcher()->dispatchScroll(pointer, 100);
    EXPECT_FLOAT_EQ(screen->getBoardContainer()->getScale(), 1.33f);
    dispatcher()->dispatchScroll(pointer, -100);
    EXPECT_FLOAT_EQ(screen->getBoardContainer()->getScale(), fitted);
    EXPECT_EQ(screen->getBoardContainer()->getPosition(), engine::Vec2(0, 0));

    // Held middle button in the draw group: the board moves, nothing is painted.
    screen->updateGridScale(0.3f);
    dispatcher()->dispatchTouchBegan(0, engine::Vec2(400, 300), engine::TouchButton::Middle);
    dispatcher()->dispatchTouchMoved(0, engine::Vec2(430, 320));
    dispatcher()->dispatchTouchEnded(0, engine::Vec2(430, 320));
    // The board moves as far as the pointer did, 430 - 400 = 30 and 320 - 300 = 20, without being
    // multiplied by the scale.
    EXPECT_EQ(screen->getBoardContainer()->getPosition(), engine::Vec2(30, 20));
    EXPECT_EQ(grid(screen), std::string(100, '?'));
    EXPECT_EQ(screen->getModel()->getUndoStackLength(), 0);
    EXPECT_EQ(screen->getToolsGroup(), kToolsGroupDraw);
}

}  // namespace
