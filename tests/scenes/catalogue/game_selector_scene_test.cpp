/*
 * Runs the selector screen through the scene manager on lists that storeList has put in the puzzle
 * cache, then looks at the node tree to see what the screen built. Rows, arrows and buttons are
 * found by tag and labels by their text, so the checks need no access to the screen's private
 * state. Navigation tests tap nodes and then read the running scene together with the manager's
 * path stack, which records the lists and pages to return to. A few tests fill the cache directly,
 * because a list has to be stored under a path before that path is opened.
 */
#include "scenes/game_selector_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/label.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/sprite.h"
#include "nodes/puzzle_preview_node.h"
#include "nodes/selector_game_item_pack.h"
#include "nodes/selector_game_item_puzzle.h"
#include "nodes/shadow_label.h"
#include "scenes/game_selector_tags.h"
#include "models/model_level.h"
#include "scenes/gameplay_scene.h"
#include "scenes/main_menu_scene.h"
#include "tests/scenes/catalogue/catalogue_fixture.h"

namespace {

class GameSelectorSceneTest : public CatalogueFixture {
protected:
    // Plays one frame after the switch, so that the lookup of the running scene comes after the
    // new screen has been put up. Callers that use the result check it for null first.
    GameSelectorScene* open(const std::string& path, int page,
                            kGameSelectorChangePathType type = kGameSelectorChangePathTypeRoot) {
        SceneManager::manager()->runSceneGameSelector(type, path, page);
        advanceFrames(1);
        return running<GameSelectorScene>();
    }

    // Gives the menu items of one row in child order. A missing row and a row without items both
    // come back empty, so a caller that uses front() or at() depends on the row being filled.
    std::vector<engine::MenuItem*> row(int tag) const {
        std::vector<engine::MenuItem*> out;
        if (engine::Node* menu = findByTag(tag)) {
            for (engine::Node* child : menu->getChildren()) {
                if (auto* item = dynamic_cast<engine::MenuItem*>(child)) out.push_back(item);
            }
        }
        return out;
    }

    // The texts of the running screen's labels, in draw order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        // The lambda returns the cast pointer, and a non-null pointer selects the node. That is
        // why the static_cast in the loop needs no check of its own.
        for (engine::Node* node : findAll([](const engine::Node& n) { return dynamic_cast<const engine::Label*>(&n); })) {
            out.push_back(static_cast<engine::Label*>(node)->getString());
        }
        return out;
    }
    // Compares whole label texts, so a fragment inside a longer label does not count as shown.
    bool shows(const std::string& text) const {
        for (const std::string& t : texts()) {
            if (t == text) return true;
        }
        return false;
    }
};

// At 6 packs a page, 13 packs need 3 pages. The page index counts from 0, so index 2 is the last
// page and holds 13 - 12 = 1 pack, while the indicator counts from 1 and reads "3 / 3".
TEST_F(GameSelectorSceneTest, ThirteenPacksGiveThreePagesTheLastWithOneCentredPack) {
    const std::string path = storeList(kGameSelectorTypePacks, 13);
    GameSelectorScene* screen = open(path, 2);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPagesCount(), 3);
    EXPECT_EQ(screen->getItemsPerPage(), 6);

    const std::vector<engine::MenuItem*> first = row(kTagSelectorFirstRow);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(row(kTagSelectorSecondRow).empty());
    auto* pack = dynamic_cast<SelectorGameItemPack*>(first.front());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getPackItem()->getNameEn(), "Pack 13");
    // Alone and centred: its centre is the workarea's (the row sits 8 units low).
    const engine::Vec2 centre = pack->convertToWorldSpace(
        engine::Vec2(pack->getContentSize().width / 2, pack->getContentSize().height / 2));
    // Both points are compared in world space, because the pack's own coordinates are relative to
    // its parent nodes and not to the screen.
    const engine::Vec2 expected = screen->convertToWorldSpace(Dim::getWorkareaCenter() + Dim::P(0, -8));
    EXPECT_NEAR(centre.x, expected.x, 1.0f);
    EXPECT_NEAR(centre.y, expected.y, 1.0f);

    EXPECT_NE(findByTag(kTagSelectorPrevPage), nullptr);
    EXPECT_EQ(findByTag(kTagSelectorNextPage), nullptr);
    EXPECT_TRUE(shows("3 / 3"));
}

// A puzzle page has 8 places whatever the list holds, and places without a puzzle become faded
// placeholders. Page 1 of 9 puzzles therefore shows 1 thumbnail and 7 placeholders, and an empty
// list shows 8 placeholders.
TEST_F(GameSelectorSceneTest, PuzzlePagesAlwaysShowTwoRowsOfFour) {
    struct Case {
        int entries;
        int page;
        int thumbnails;
        bool prev, next;
        const char* indicator;  // empty: none
    };
    // The cases sit on both sides of the page limit: 8 puzzles fill one page exactly and need no
    // arrows, while a ninth adds a second page with one arrow on each.
    const Case cases[] = {
        {8, 0, 8, false, false, ""},
        {9, 0, 8, false, true, "1 / 2"},
        {9, 1, 1, true, false, "2 / 2"},
        {0, 0, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " puzzles, page " + std::to_string(c.page));
        const std::string path = storeList(kGameSelectorTypePuzzles, c.entries);
        GameSelectorScene* screen = open(path, c.page);
        ASSERT_NE(screen, nullptr);
        int thumbnails = 0, placeholders = 0;
        for (int tag : {kTagSelectorFirstRow, kTagSelectorSecondRow}) {
            const std::vector<engine::MenuItem*> items = row(tag);
            EXPECT_EQ(items.size(), 4u);
            for (engine::MenuItem* item : items) {
                auto* puzzle = dynamic_cast<SelectorGameItemPuzzle*>(item);
                ASSERT_NE(puzzle, nullptr);
                // A null puzzle item is what tells a placeholder from a thumbnail, as both are of
                // the same node class.
                if (puzzle->getPuzzleItem() != nullptr) {
                    ++thumbnails;
                } else {
                    ++placeholders;
                    auto* picture = dynamic_cast<engine::Sprite*>(puzzle->getNormalImage());
                    ASSERT_NE(picture, nullptr);
                    EXPECT_EQ(picture->getOpacity(), SelectorGameItemPuzzle::kEmptyOpacity);
                }
            }
        }
        EXPECT_EQ(thumbnails, c.thumbnails);
        EXPECT_EQ(placeholders, 8 - c.thumbnails);
        EXPECT_EQ(findByTag(kTagSelectorPrevPage) != nullptr, c.prev);
        EXPECT_EQ(findByTag(kTagSelectorNextPage) != nullptr, c.next);
        if (*c.indicator) {
            EXPECT_TRUE(shows(c.indicator));
        } else {
            // Searches for the separator alone, so that even a "1 / 1" on a single page would be
            // caught.
            for (const std::string& t : texts()) EXPECT_EQ(t.find(" / "), std::string::npos) << t;
        }
    }
}

// Both lists have 13 packs and so 3 pages. The subtitle is the only difference between them, and
// it alone decides which of the two texts is shown.
TEST_F(GameSelectorSceneTest, TheIndicatorStandsOnlyWhereThereIsNoSubtitle) {
    const std::string withSubtitle = storeList(kGameSelectorTypePacks, 13, "Hand picked");
    open(withSubtitle, 0);
    EXPECT_TRUE(shows("Hand picked"));
    EXPECT_FALSE(shows("1 / 3"));

    open(storeList(kGameSelectorTypePacks, 13), 0);
    EXPECT_TRUE(shows("1 / 3"));
    EXPECT_FALSE(shows("Hand picked"));
}

TEST_F(GameSelectorSceneTest, TallItemsShrinkSoTheRowsTakeSixTenthsOfTheHeight) {
    open(storeList(kGameSelectorTypePuzzles, 3), 0);
    const std::vector<engine::MenuItem*> items = row(kTagSelectorFirstRow);
    ASSERT_FALSE(items.empty());
    const float height = items.front()->getContentSize().height;
    // Two rows of height h at scale s take 2 * h * s, which has to equal 0.6 of the workarea
    // height. With a workarea of 1000 and items of 400 this gives 600 / 800 = 0.75. Items of 200
    // would give 1.5, which is capped at 1 because items shrink but do not grow.
    const float expected = std::min(1.0f, 0.6f * Dim::getWorkareaSize().height / (2 * height));
    for (engine::MenuItem* item : items) EXPECT_FLOAT_EQ(item->getScale(), expected);
    // With 3 puzzles this row holds placeholders only, and they have to take the same scale as the
    // thumbnails.
    for (engine::MenuItem* item : row(kTagSelectorSecondRow)) EXPECT_FLOAT_EQ(item->getScale(), expected);
    // The two rows touch.
    const float gap = findByTag(kTagSelectorFirstRow)->getPosition().y - findByTag(kTagSelectorSecondRow)->getPosition().y;
    // The distance between the two row positions is one scaled item height, which leaves neither a
    // gap nor an overlap.
    EXPECT_NEAR(gap, expected * height, 0.01f);
}

// Walks root page 0, root page 1, the pack's list, its page 1, and then back out by the close
// button and the back key. Each step starts from the state the step before it left, so their order
// matters.
TEST_F(GameSelectorSceneTest, PagesAndPacksNavigateAndCloseBackToWhereThePlayerWas) {
    // The walk ends on the main menu, which would open the daily bonus if it were still due.
    collectTodaysReward();
    const std::string root = storeList(kGameSelectorTypePacks, 7);
    open(root, 0);
    tapTag(kTagSelectorNextPage);
    GameSelectorScene* screen = running<GameSelectorScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPage(), 1);
    // The seventh pack's list is made up too, with 9 puzzles.
    auto* pack = dynamic_cast<SelectorGameItemPack*>(row(kTagSelectorFirstRow).front());
    ASSERT_NE(pack, nullptr);
    const std::string packPath = pack->getPackItem()->getPath();
    {
        auto cfg = std::make_shared<ModelGameSelectorCfg>();
        cfg->setType(kGameSelectorTypePuzzles);
        // The list is stored under the pack's own path before the tap, so the selector finds it in
        // the cache when it opens. The entries are borrowed from a second list that storeList
        // makes under another path.
        PuzzleCacheManager::manager()->setData(packPath, cfg,
                                               PuzzleCacheManager::manager()->getDataListItems(
                                                   storeList(kGameSelectorTypePuzzles, 9)));
    }
    tapNode(pack);
    screen = running<GameSelectorScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPath(), packPath);
    tapTag(kTagSelectorNextPage);
    ASSERT_EQ(running<GameSelectorScene>()->getPage(), 1);

    tapTag(kTagSelectorClose);
    screen = running<GameSelectorScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPath(), root);
    // Closing returns to page 1, from which the pack was opened, and not to the first page. The
    // page has to be kept on the path stack for this to work.
    EXPECT_EQ(screen->getPage(), 1);

    // The back key does what the close button does.
    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    EXPECT_NE(running<MainMenuScene>(), nullptr);
    // Leaving a root list takes the last entry off the stack, so no old path is left for the next
    // selector.
    EXPECT_TRUE(SceneManager::manager()->selectorPathStack().empty());
}

TEST_F(GameSelectorSceneTest, ADoubleTapOnAPackOpensItsListOnce) {
    // Two taps within one frame: the second reaches the page on its way out.
    const std::string root = storeList(kGameSelectorTypePacks, 2);
    open(root, 0);
    engine::Node* pack = row(kTagSelectorFirstRow).front();
    ASSERT_NE(pack, nullptr);
    const engine::Size size = pack->getContentSize();
    // The point is worked out before the first tap and used for both, so the second tap does not
    // have to ask a node that may already be on its way out.
    const engine::Vec2 centre = pack->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    tap(centre);
    tap(centre);
    advanceFrames(1);
    // The two entries are the root and one pack list. If the second tap had opened the list again
    // there would be a third entry, and a single close would not reach the packs.
    ASSERT_EQ(SceneManager::manager()->selectorPathStack().size(), 2u);
    // One close leads back to the packs.
    tapTag(kTagSelectorClose);
    GameSelectorScene* screen = running<GameSelectorScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPath(), root);
}

TEST_F(GameSelectorSceneTest, ClickingAPuzzleOpensItsBoardAndRemembersItAsTheLastGame) {
    const std::string path = storeList(kGameSelectorTypePuzzles, 2);
    open(path, 0);
    // Nothing is remembered beforehand, so the entry loaded at the end can only come from this
    // tap.
    EXPECT_FALSE(PuzzleCacheManager::manager()->isLastUsedGameSelectorItemExists());
    // Index 1 is the second puzzle, which carries idx 9002 in the made-up list.
    tapNode(row(kTagSelectorFirstRow).at(1));
    advanceFrames(1);
    GameplayScene* board = running<GameplayScene>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getModel()->getLevelIndex(), 9002);
    // The trail still leads back to the list.
    ASSERT_EQ(SceneManager::manager()->selectorPathStack().size(), 1u);
    EXPECT_EQ(SceneManager::manager()->selectorPathStack().back().path, path);
    const auto last = PuzzleCacheManager::manager()->loadLastUsedGameSelectorItem();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getIdx(), 9002);
    // The saved entry holds the puzzle's sequence as well as its number, so the last game can be
    // rebuilt without the list it came from.
    EXPECT_EQ(last->getSequence(), "1001");
}

TEST_F(GameSelectorSceneTest, AListReplacedWhileShownStillOpensItsPuzzles) {
    const std::string path = storeList(kGameSelectorTypePuzzles, 2);
    open(path, 0);
    // A refresh stores another list under the same path while the page is up.
    auto cfg = std::make_shared<ModelGameSelectorCfg>();
    cfg->setType(kGameSelectorTypePuzzles);
    auto other = std::make_shared<ModelGameSelectorItem>();
    other->setIdx(7777);
    other->setWidth(1);
    other->setHeight(1);
    other->setSequence("1");
    // The new list has a single 1 by 1 entry, so the tapped position 1 does not exist in it. The
    // card can open puzzle 9002 only from the entry it holds itself, not by looking its position
    // up again.
    PuzzleCacheManager::manager()->setData(path, cfg, {other});
    // The card shown is of the old list: it opens what it shows (the
    // sanitizer run fails here on a use after free).
    tapNode(row(kTagSelectorFirstRow).at(1));
    advanceFrames(1);
    GameplayScene* board = running<GameplayScene>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getModel()->getLevelIndex(), 9002);
    EXPECT_EQ(board->getModel()->getEtalonSequence(), "1001");
}

TEST_F(GameSelectorSceneTest, ALongPackNameStaysWithinItsCard) {
    auto item = std::make_shared<ModelGameSelectorItem>();
    item->setIdx(1);
    item->setPath("long");
    item->setNameEn("Flags, Coats of Arms and Banners of the World");
    // The card is created on its own, without a screen or a list, since only its inner layout
    // matters here.
    SelectorGameItemPack* card = SelectorGameItemPack::create(item, nullptr);
    ASSERT_NE(card, nullptr);
    engine::Node* picture = card->getNormalImage();
    ShadowLabel* name = nullptr;
    for (engine::Node* child : picture->getChildren()) {
        if (auto* label = dynamic_cast<ShadowLabel*>(child)) name = label;
    }
    ASSERT_NE(name, nullptr);
    // These are content sizes, with no node scale applied, and the name has to be strictly
    // narrower than the picture.
    EXPECT_LT(name->getContentSize().width, picture->getContentSize().width);
}

TEST_F(GameSelectorSceneTest, PlaceholdersDoNothing) {
    const std::string path = storeList(kGameSelectorTypePuzzles, 1);
    open(path, 0);
    // Position 3 of the second row is the eighth place on the page, and the list has one puzzle,
    // so this is a placeholder. The tap must neither save a last game nor leave the list.
    tapNode(row(kTagSelectorSecondRow).at(3));
    EXPECT_FALSE(PuzzleCacheManager::manager()->isLastUsedGameSelectorItemExists());
    GameSelectorScene* screen = running<GameSelectorScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPath(), path);
}

TEST_F(GameSelectorSceneTest, ReenteringAfterAPushedScreenRebuildsThePageOnce) {
    open(storeList(kGameSelectorTypePuzzles, 9), 0);
    // Counts placeholders along with thumbnails. The first page of 9 puzzles is full, so all 8 are
    // thumbnails here.
    const auto count = [this] {
        return findAll([](const engine::Node& n) { return dynamic_cast<const SelectorGameItemPuzzle*>(&n); }).size();
    };
    EXPECT_EQ(count(), 8u);
    SceneManager::manager()->runSceneRewardDailyBonusScene();
    advanceFrames(1);
    // Popping makes the selector the running scene again. If it added its page without removing
    // the old one, there would be 16 puzzles and two close buttons.
    SceneManager::manager()->runScenePopOne();
    advanceFrames(1);
    ASSERT_NE(running<GameSelectorScene>(), nullptr);
    EXPECT_EQ(count(), 8u);
    EXPECT_EQ(findAll([](const engine::Node& n) { return n.getTag() == kTagSelectorClose; }).size(), 1u);
}

// Only one frame is played and nothing is waited for, so the list has to be in the cache and on
// screen right after opening, with no dialog.
TEST_F(GameSelectorSceneTest, TheOfflineRootComesFromTheLocalFileAtOnce) {
    GameSelectorScene* screen = open("offline", 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(PuzzleCacheManager::manager()->isDataExists("offline"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(row(kTagSelectorFirstRow).size(), 3u);
    EXPECT_TRUE(shows("Puzzle Packs"));
}

}  // namespace
