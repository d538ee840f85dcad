/*
 * Places hints on the board and checks what they show, cost and leave behind. A test sets the star
 * balance, opens a board in the hint group, puts the hint on a cell by touch and calls
 * applyHintHelper(), which fills the covered cells and takes one star for each, or changes nothing
 * when the balance is too small. The balance and the switch that silences the tips live in the
 * settings and not on the board, so undo does not touch them and they carry over to the next
 * board. Tests that imitate a restart must save before they reset the settings.
 */
#include <gtest/gtest.h>

#include "engine/nodes/sprite.h"
#include "lib/drive.h"
#include "managers/user_vars_manager.h"
#include "scenes/game_complete_scene.h"
#include "scenes/shop_scene.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

class HintTest : public GameplayFixture {
protected:
    // The balance is set before the board opens. Entering the hint group already shows the first
    // tip, so tests that list the tips have to count it.
    GameplayScene* openHints(int stars) {
        UserVarsManager::manager()->setHintsCount(stars);
        GameplayScene* screen = open(10, 10, framedPicture());
        EXPECT_NE(screen, nullptr);
        screen->clickOnToolsGroup(kToolsGroupHint);
        return screen;
    }
    // As a new start of the game: the settings come back from their file.
    static void restartSettings() {
        // The prefix is read before init() and put back after it, so that the same keys are found
        // again. Saving has to come before reset(), or values not yet in the file would be lost.
        const std::string prefix = morvane::Drive::shared()->getKeyPrefix();
        morvane::Drive::shared()->saveLowLevelDataNow();
        engine::SettingsStore::instance().reset();
        morvane::Drive::shared()->init();
        morvane::Drive::shared()->setKeyPrefix(prefix);
    }
    static void storeBalance(int stars) {
        // Writes the raw number past setHintsCount(), so the game meets it as a value read from
        // its file. That is how a negative balance gets in.
        engine::SettingsStore::instance().setIntegerForKey(morvane::Drive::shared()->getKeyPrefix() + "hints", stars);
        ASSERT_TRUE(engine::SettingsStore::instance().flush());
        restartSettings();
    }
    static int preview(const GameplayScene* screen, float x, float y) {
        return screen->getCellNode(engine::Vec2(x, y))->getPreviewPenColor();
    }
};

TEST_F(HintTest, ThreeStarsOnABlockPreviewThreePaidCellsAndTheApplyOpensTheShop) {
    GameplayScene* screen = openHints(3);
    tapCell(screen, 4, 4);
    screen->clickOnHintTool(kHintToolSize3);
    const std::vector<engine::Vec2> covered = screen->getHintApplyPointsByHintSize();
    ASSERT_EQ(covered.size(), 9u);
    // Stars are dealt out in the order of the list: with 3 of them, cells 0 to 2 show a star and
    // the other six a crossed one.
    for (size_t i = 0; i < covered.size(); ++i) {
        EXPECT_EQ(preview(screen, covered[i].x, covered[i].y), i < 3 ? kDrawToolStar : kDrawToolStarOff) << i;
    }
    const std::string before = grid(screen);
    // Nine cells cost nine stars and there are three. The hint is not applied in part: no star is
    // taken and no cell is filled.
    screen->applyHintHelper();
    // The shop becomes the running scene only once a frame has passed.
    advanceFrames(1);
    EXPECT_NE(dynamic_cast<ShopScene*>(director()->getRunningScene()->getChildren().front()), nullptr);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 3);
    EXPECT_EQ(grid(screen), before);
    EXPECT_EQ(screen->getModel()->getUsedStars(), 0);
    EXPECT_EQ(tips().back(), "Ups... You have no stars :(");
}

TEST_F(HintTest, ACornerBlockCostsFourStarsAndUndoGivesNoneBack) {
    GameplayScene* screen = openHints(10);
    screen->clickOnHintTool(kHintToolSize3);
    tapCell(screen, 0, 0);
    screen->applyHintHelper();
    // The block is centred on the corner, so five of its nine cells fall off the board. Just the
    // four on it are paid: 10 - 4 = 6.
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 6);
    EXPECT_EQ(grid(screen).substr(0, 2), "11");
    EXPECT_EQ(grid(screen).substr(10, 2), "10");
    EXPECT_EQ(shownValue(screen, 1, 1), 0) << "a blank cell of the picture is marked blank";
    EXPECT_FALSE(screen->isHintShown());
    // Counts hints and not stars: four were spent, yet it goes up by one.
    EXPECT_EQ(screen->getModel()->getUsedStars(), 1);
    EXPECT_GE(playsOf("experience-long"), 1);
    screen->undo();
    EXPECT_EQ(grid(screen).substr(0, 2), "??");
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 6);
    EXPECT_EQ(screen->getModel()->getUsedStars(), 1);
}

TEST_F(HintTest, TheFingerDownLightsTheRowAndColumnAtHalfOpacity) {
    GameplayScene* screen = openHints(0);
    press(cellWorld(screen, 4, 6));
    // With no stars the hint cell would be crossed; on its lines it is a faint star.
    for (const engine::Vec2& line : {engine::Vec2(0, 6), engine::Vec2(9, 6), engine::Vec2(4, 0), engine::Vec2(4, 9),
                                     engine::Vec2(4, 6)}) {
        const GridCellNode* cell = screen->getCellNode(line);
        EXPECT_EQ(cell->getPreviewPenColor(), kDrawToolStar);
        ASSERT_NE(cell->getPreviewImage(), nullptr);
        EXPECT_EQ(cell->getPreviewImage()->getOpacity(), 128);
    }
    // Neither in row 6 nor in column 4, so it stays unlit.
    EXPECT_EQ(preview(screen, 3, 5), kDrawToolNone);
    release(cellWorld(screen, 4, 6));
    EXPECT_EQ(preview(screen, 0, 6), kDrawToolNone);
    EXPECT_EQ(preview(screen, 4, 6), kDrawToolStarOff) << "no stars: the hint cell is crossed";
}

TEST_F(HintTest, ATouchOutsideTheGridPlacesNoHint) {
    GameplayScene* screen = openHints(5);
    // Left of column 0, among the row clues. Applying with no hint placed costs nothing.
    press(cellWorld(screen, -1.5f, 3));
    release(cellWorld(screen, -1.5f, 3));
    EXPECT_FALSE(screen->isHintShown());
    screen->applyHintHelper();
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 5);
}

TEST_F(HintTest, ANegativeBalancePaysForNothingAndSpendsNothing) {
    storeBalance(-8);
    GameplayScene* screen = open(10, 10, framedPicture());
    screen->clickOnToolsGroup(kToolsGroupHint);
    tapCell(screen, 5, 5);
    EXPECT_EQ(preview(screen, 5, 5), kDrawToolStarOff);
    screen->applyHintHelper();
    // The stored -8 reads as 0, and the failed hint takes nothing from it.
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 0);
    EXPECT_EQ(grid(screen)[55], '?');
}

TEST_F(HintTest, TipsNeverTwiceInARowAndNeverAgainAfterThePaidHintEvenAfterARestart) {
    GameplayScene* screen = openHints(10);  // switching to hints: tip 47
    screen->clickOnHintTool(kHintToolSize2);
    // Repeats the size, and later the tap, to show that the same tip is not given twice running:
    // five actions leave three tips.
    screen->clickOnHintTool(kHintToolSize2);
    tapCell(screen, 5, 5);
    tapCell(screen, 6, 5);
    const std::vector<std::string> expected = {"Use stars to open blank cells", "Select position where need to open cells",
                                               "Now click on check button to open cells"};
    EXPECT_EQ(tips(), expected);
    screen->applyHintHelper();
    EXPECT_EQ(tips().back(), "Excellent! Good luck!");
    EXPECT_EQ(morvane::Drive::shared()->getInt("help-isHintsUsed", 0), 1);

    // A new start of the game reads the switch from the settings file.
    bridge_->calls.clear();
    restartSettings();
    GameplayScene* again = open(10, 10, framedPicture());
    again->clickOnToolsGroup(kToolsGroupHint);
    again->clickOnHintTool(kHintToolSize3);
    tapCell(again, 2, 2);
    // The first hint cost five of the ten stars, too many to pay for nine cells now. Even the tip
    // about missing stars stays silent.
    again->applyHintHelper();
    EXPECT_TRUE(tips().empty());
}

TEST_F(HintTest, AHintThatSolvesThePuzzleHandsOverToTheCeremonyAfterItsStarsLand) {
    UserVarsManager::manager()->setHintsCount(20);
    GameplayScene* screen = open(3, 3, "111101111");
    ASSERT_NE(screen, nullptr);
    screen->clickOnToolsGroup(kToolsGroupHint);
    screen->clickOnHintTool(kHintToolSize3);
    // The block centred here covers the whole 3 x 3 picture, so this one hint solves it for nine
    // stars: 20 - 9 = 11.
    tapCell(screen, 1, 1);
    screen->applyHintHelper();
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 11);
    // During a change of scene the new one waits as the next scene, so that is looked at first and
    // the handover is noticed as soon as it begins.
    const auto showing = [this]() -> engine::Node* {
        engine::Scene* next = director()->getNextScene();
        engine::Scene* scene = next != nullptr ? next : director()->getRunningScene();
        return scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    };
    advance(2.2f);
    EXPECT_NE(dynamic_cast<GameplayScene*>(showing()), nullptr) << "the stars are still flying";
    // Brings the total to 2.4 seconds, which sets the handover between 2.2 and 2.4 after the hint.
    advance(0.2f);
    EXPECT_NE(dynamic_cast<GameCompleteScene*>(showing()), nullptr);
}

}  // namespace
