// The automatic cross-off on a live board: off by default and then silent,
// on it follows every stroke and undo.

#include "managers/options_manager.h"
#include "nodes/grid_cond_node.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// Row 1 is [2 2]; the columns are [1] [1] - [1] [1].
constexpr const char* kSolution = "1101100000";
// A row clue's tag is 2000000 + 1000 x its place in the row + the row. The second tag is therefore
// the second clue of row 0, not a clue of row 1.
constexpr int kFirstRowClue = 2000000;
constexpr int kSecondRowClue = 2001000;
constexpr int kFirstColumnClue = 3000000;

class AutoCrossOffTest : public GameplayFixture {
protected:
    GridCondNode* clue(int tag) const {
        return dynamic_cast<GridCondNode*>(screen->getBoardLayer()->getChildByTag(tag));
    }
    // A missing node is recorded as a failure and then counts as not dimmed, so the caller can go
    // on without touching null.
    bool dimmed(int tag) const {
        GridCondNode* node = clue(tag);
        EXPECT_NE(node, nullptr) << tag;
        return node != nullptr && !node->getIsEnabled();
    }
    void openBoard() {
        screen = open(5, 2, kSolution);
        ASSERT_NE(screen, nullptr);
    }
    GameplayScene* screen = nullptr;
};

TEST_F(AutoCrossOffTest, OffByDefaultAStrokeDimsNothing) {
    EXPECT_FALSE(OptionsManager::manager()->isAutoCrossOffEnabled());
    openBoard();
    stroke(screen, {{0, 0}, {1, 0}});
    ASSERT_EQ(grid(screen).substr(0, 2), "11");
    EXPECT_FALSE(dimmed(kFirstRowClue));
    EXPECT_FALSE(dimmed(kFirstColumnClue));
}

TEST_F(AutoCrossOffTest, OnTheProvenCluesDimAndUndoBringsThemBack) {
    OptionsManager::manager()->setIsAutoCrossOffEnabled(true);
    openBoard();
    stroke(screen, {{0, 0}, {1, 0}});
    EXPECT_TRUE(dimmed(kFirstRowClue));
    // The second run, cells 3 and 4, is still unpainted, so its clue must stay lit.
    EXPECT_FALSE(dimmed(kSecondRowClue));
    EXPECT_TRUE(dimmed(kFirstColumnClue));
    // One undo takes back the whole stroke of two cells.
    screen->undo();
    EXPECT_FALSE(dimmed(kFirstRowClue));
    EXPECT_FALSE(dimmed(kFirstColumnClue));
}

TEST_F(AutoCrossOffTest, OnAClueCrossedOffByHandStaysCrossedOff) {
    OptionsManager::manager()->setIsAutoCrossOffEnabled(true);
    openBoard();
    // Crossing off changes the model; the update below carries it to the node.
    screen->getModel()->turnOffCondHelperById(kSecondRowClue);
    screen->updateGridVisualState();
    EXPECT_TRUE(dimmed(kSecondRowClue));
    // This stroke proves the other clue. The automatic pass it starts must not relight the one
    // crossed off by hand, although that clue's cells are still empty.
    stroke(screen, {{0, 0}, {1, 0}});
    EXPECT_TRUE(dimmed(kSecondRowClue));
}

}  // namespace
