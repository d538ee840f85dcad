// How the tutorial, pause and complete screens lead from one screen to the
// next through the scene manager.

#include <gtest/gtest.h>

#include "scenes/game_complete_scene.h"
#include "scenes/game_pause_scene.h"
#include "scenes/game_selector_scene.h"
#include "scenes/gameplay_scene.h"
#include "managers/user_vars_manager.h"
#include "nodes/shadow_label.h"
#include "tests/scenes/screens/screens_fixture.h"

namespace {

class ScreensNavigationTest : public ScreensFixture {
protected:
    // Taps the reset button, then "yes" in the dialog that opens. The answer is found with
    // tapPicture() because it is a menu item, which tapImage() would not find. A failed assertion
    // leaves only this helper, so the calling test goes on to its own checks.
    void answerTheResetQuestionWithYes() {
        ASSERT_TRUE(tapImage("tools/tool-reset.png"));
        advanceFrames(1);
        ASSERT_TRUE(tapPicture("tools/tool-yes.png"));
        advanceFrames(2);
    }
    // Board cells are recognised by their tags, from 1000000 up to 1999999. The filter does not
    // look at visibility, so a hidden cell would count as well.
    size_t cellsShown() const {
        return findAll([](const engine::Node& n) { return n.getTag() >= 1000000 && n.getTag() < 2000000; }).size();
    }
};

// Follows the tutorial from page 0 to 4 and back to 2. Closing then has to reach the origin scene
// at once; if each page were pushed on top of the last, a single pop would show another tutorial
// page instead.
TEST_F(ScreensNavigationTest, TheTutorialIsPushedOnceReplacedPageByPageAndClosedInOnePop) {
    engine::Scene* origin = showEmptyScene();
    // Asking for page -1 opens the tutorial at its first page, step 0.
    SceneManager::manager()->runSceneWiki(-1);
    advanceFrames(1);
    auto* page = running<GameplayScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isWikiMode());
    EXPECT_EQ(page->getModel()->getWikiStep(), 0);
    EXPECT_EQ(cellsShown(), 0u) << "the introduction has no board";

    for (int expected : {1, 2, 3, 4}) {
        ASSERT_TRUE(tapImage("tools/tool-arrow-right.png"));
        advanceFrames(1);
        ASSERT_NE(running<GameplayScene>(), nullptr);
        // The running screen is looked up again after each tap, because turning a page replaces
        // the scene and `page` no longer stands for what is shown.
        EXPECT_EQ(running<GameplayScene>()->getModel()->getWikiStep(), expected);
    }
    EXPECT_EQ(cellsShown(), 25u) << "the solving steps show the 5 x 5 board";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tapImage("tools/tool-arrow-left.png"));
        advanceFrames(1);
    }
    EXPECT_EQ(running<GameplayScene>()->getModel()->getWikiStep(), 2);
    ASSERT_TRUE(tapImage("tools/tool-close.png"));
    advanceFrames(1);
    EXPECT_EQ(director()->getRunningScene(), origin);
}

TEST_F(ScreensNavigationTest, PagesOutsideTheRunShowTheNearestPage) {
    showEmptyScene();
    SceneManager::manager()->runSceneWiki(-1);
    advanceFrames(1);
    // Pages run from 0 to 9 and a request is clamped to that range: 12 becomes 9 and -5 becomes 0.
    // The last pair starts from page 0, so reaching 9 takes a real change of page.
    for (const auto& [asked, shown] : {std::pair{12, 9}, std::pair{-5, 0}, std::pair{9, 9}}) {
        SceneManager::manager()->runSceneWiki(asked);
        advanceFrames(1);
        ASSERT_NE(running<GameplayScene>(), nullptr);
        EXPECT_EQ(running<GameplayScene>()->getModel()->getWikiStep(), shown) << asked;
    }
}

TEST_F(ScreensNavigationTest, PausesBackToTheListReopenTheListPageThePlayerCameFrom) {
    SceneManager* scenes = SceneManager::manager();
    // Sets up the path the player is supposed to have taken: the root list, then page 1 of a list
    // inside it. The closed pause must reopen that second entry and leave both on the path stack.
    scenes->changeSelectorPathState(kGameSelectorChangePathTypeRoot, "offline", 0);
    scenes->changeSelectorPathState(kGameSelectorChangePathTypePush, "offline-household", 1);
    auto level = makeLevel(31, 10, 10);
    scenes->runSceneGameplay(level.get());
    advanceFrames(1);
    auto* board = running<GameplayScene>();
    ASSERT_NE(board, nullptr);
    // At this point the pause lies over the board. Closing it leads to the list, not back to the
    // board as the continue button would.
    scenes->runSceneGamePause(board->getModel());
    advanceFrames(1);
    ASSERT_NE(running<GamePauseScene>(), nullptr);
    ASSERT_TRUE(tapImage("tools/tool-close.png"));
    advanceFrames(1);
    auto* list = running<GameSelectorScene>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getPath(), "offline-household");
    EXPECT_EQ(list->getPage(), 1);
    EXPECT_EQ(scenes->selectorPathStack().size(), 2u);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u) << "neither the pause nor the board stays below";
}

TEST_F(ScreensNavigationTest, ASolvedPuzzleFromTheListShowsItsPictureWithoutReward) {
    auto level = makeLevel(32, 10, 10);
    // solve() also saves the level, and a level already solved opens the complete screen instead
    // of the board.
    solve(*level);
    UserVarsManager::manager()->setHintsCount(7);
    SceneManager::manager()->runSceneGameplay(level.get());
    advanceFrames(1);
    auto* complete = running<GameCompleteScene>();
    ASSERT_NE(complete, nullptr);
    EXPECT_FALSE(complete->isWithReward());
    // Eight seconds give a late reward animation time to run, so a hint granted after a delay
    // would be noticed as well.
    advance(8.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 7);
}

TEST_F(ScreensNavigationTest, ResettingFromTheCompleteScreenReplaysOnAFreshBoard) {
    auto level = makeLevel(33, 10, 10);
    solve(*level);
    SceneManager::manager()->runSceneGameplay(level.get());
    advanceFrames(1);
    answerTheResetQuestionWithYes();
    auto* board = running<GameplayScene>();
    ASSERT_NE(board, nullptr);
    // 10 x 10 cells make 100 question marks, one for each untouched cell.
    EXPECT_EQ(board->getModel()->getUserSequence(), std::string(100, '?'));
    // A second model built from the same level shows what was stored, apart from what the board on
    // screen holds.
    ModelLevel reread(level.get());
    EXPECT_FALSE(reread.isGameComplete()) << "the fresh grid is saved";
}

TEST_F(ScreensNavigationTest, ResettingFromThePauseShowsTheSamePuzzleAfresh) {
    auto level = makeLevel(34, 10, 10);
    // Leaves two kinds of progress, a painted cell and a condition switched off, and saves them.
    // The reset has to clear both.
    level->setUserPenColorByPoint(engine::Vec2(2, 0), 1);
    level->turnOffCondHelperById(ModelLevel::__getTagByLCondPoint(engine::Vec2(0, 0)));
    level->saveUserData();
    SceneManager::manager()->runSceneGameplay(level.get());
    advanceFrames(1);
    SceneManager::manager()->runSceneGamePause(running<GameplayScene>()->getModel());
    advanceFrames(1);
    answerTheResetQuestionWithYes();
    auto* board = running<GameplayScene>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getModel()->getUserSequence(), std::string(100, '?'));
    EXPECT_TRUE(board->getModel()->getCondsOff().empty());
    // One scene on the stack means that neither the pause nor the old board was left under the new
    // one.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(ScreensNavigationTest, OnlyTheSolvingStepsAndTheSolvedPageShowABoard) {
    showEmptyScene();
    SceneManager::manager()->runSceneWiki(-1);
    advanceFrames(1);
    for (int page = 0; page <= 9; ++page) {
        SceneManager::manager()->runSceneWiki(page);
        advanceFrames(1);
        auto* screen = running<GameplayScene>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getModel()->getWikiStep(), page);
        // The comparison is evaluated before the `?`, so pages 1 to 8 expect 5 * 5 = 25 cells, and
        // pages 0 and 9 expect none.
        EXPECT_EQ(cellsShown(), page >= 1 && page <= 8 ? 25u : 0u) << "page " << page;
        EXPECT_EQ(buttonOf("tools/tool-pause.png"), nullptr) << "page " << page;
    }
}

}  // namespace

namespace {

// The texts of a screen, as world rectangles: none reaches past the screen
// and no two overlap, in either language. A shadow is its text's own copy.
class ScreenTextsTest : public ScreensFixture {
protected:
    std::vector<engine::Rect> textBoxes() const {
        std::vector<engine::Rect> boxes;
        for (engine::Node* n : findAll([](const engine::Node& node) {
                 return dynamic_cast<const engine::Label*>(&node) != nullptr && shownOnScreen(node) &&
                        dynamic_cast<const ShadowLabel*>(node.getParent()) == nullptr;
             })) {
            // The box is the label's content size, not the ink of its letters, so empty space
            // inside a label also counts as text.
            const engine::Size size = n->getContentSize();
            const engine::Vec2 a = n->convertToWorldSpace(engine::Vec2(0, 0));
            const engine::Vec2 b = n->convertToWorldSpace(engine::Vec2(size.width, size.height));
            // Taking the smaller coordinate and the absolute difference keeps the rectangle
            // positive when a parent mirrors the label.
            boxes.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        }
        return boxes;
    }
    void expectClearTexts(const std::string& where) const {
        const std::vector<engine::Rect> boxes = textBoxes();
        // Without this check a screen that shows no text at all would pass, as both loops would
        // have nothing to do.
        EXPECT_FALSE(boxes.empty()) << where;
        const engine::Rect screen(0, 0, 960, 640);
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(screen.containsPoint(boxes[i].origin) &&
                        screen.containsPoint(boxes[i].origin + engine::Vec2(boxes[i].size.width, boxes[i].size.height)))
                << where << ": text " << i << " leaves the screen";
            // Starting at i + 1 compares each pair once and never a box with itself: three texts
            // give 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << where << ": texts " << i << " and " << j;
            }
        }
    }
};

TEST_F(ScreenTextsTest, CompletePauseAndTutorialTextsStayClearInBothLanguages) {
    for (const char* language : {"en", "ru"}) {
        engine::Device::setLanguageOverride(language);
        // The options are read again after the language changes and before any screen is built, so
        // the texts created below are in that language.
        OptionsManager::manager()->init();
        // The smallest and the largest board too, the picture's name among the texts.
        const auto named = [this](int index, int side) {
            auto solved = makeLevel(index, side, side);
            solved->getItem()->setNameEn("Flag: British Indian Ocean Territory");
            solved->getItem()->setNameRu("Флаг: Британская территория в Индийском океане");
            solve(*solved);
            return solved;
        };
        auto level = named(40, 20);
        auto small = named(41, 5);
        auto large = named(42, 30);
        for (ModelLevel* solved : {small.get(), level.get(), large.get()}) {
            auto* screen = static_cast<GameCompleteScene*>(
                show(GameCompleteScene::createScene(solved, false))->getChildren().front());
            // Gives the complete screen a second to bring in its texts before they are measured.
            advance(1.0f);
            const std::string where = std::string("complete ") + std::to_string(solved->getWidth()) + " " + language;
            ASSERT_NE(screen->getNameLabel(), nullptr) << where;
            expectClearTexts(where);
        }
        show(GamePauseScene::createScene(level.get()));
        expectClearTexts(std::string("pause ") + language);
        // The legend on page 9 is left out; the pages checked here are 0 to 8.
        for (int page = 0; page <= 8; ++page) {
            ModelLevel model;
            model.initForWiki(page);
            show(GameplayScene::createScene(&model, true));
            expectClearTexts(std::string("tutorial page ") + std::to_string(page) + " " + language);
        }
    }
}

}  // namespace
