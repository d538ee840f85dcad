/*
 * Opens the main menu and checks which buttons it builds, where they lead, how it asks the server
 * for the puzzle count and when the daily bonus appears. The exit function is swapped for one that
 * records the status, so that tapping exit leaves the test process running. The puzzle count and
 * the last game live in the cache manager and outlast a single menu, so tests change them there
 * and open a new menu to see the effect. Tests that expect the menu to stay in place collect the
 * daily reward first.
 */
#include "scenes/main_menu_scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/nodes/label.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "managers/localize.h"
#include "nodes/shadow_label.h"
#include "scenes/game_selector_scene.h"
#include "models/model_level.h"
#include "scenes/gameplay_scene.h"
#include "scenes/main_menu_tags.h"
#include "scenes/reward_daily_bonus_scene.h"
#include "tests/scenes/catalogue/catalogue_fixture.h"

namespace {

class MainMenuSceneTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // The count belongs to the shared cache manager, and a known count stops the menu from
        // asking. A value left by an earlier test would therefore change what this one sees.
        PuzzleCacheManager::manager()->setTotalPuzzlesCount(0);
        MainMenuScene::setExitFunction([this](int status) { exitStatuses.push_back(status); });
    }
    void TearDown() override {
        // The recording function captures this fixture, so it has to be dropped before the fixture
        // is destroyed.
        MainMenuScene::setExitFunction(nullptr);
        PuzzleCacheManager::manager()->setTotalPuzzlesCount(0);
        CatalogueFixture::TearDown();
    }

    MainMenuScene* openMenu() {
        SceneManager::manager()->runSceneMainMenu();
        advanceFrames(1);
        return running<MainMenuScene>();
    }

    // Looks at the three button tags in order and skips those with no button, so the length of the
    // result is the number of buttons present. A button whose image is not a sprite gives "?",
    // which makes the comparison fail visibly.
    std::vector<std::string> buttonPictures() const {
        std::vector<std::string> names;
        for (int tag = kTagMainMenuFirstButton; tag < kTagMainMenuFirstButton + 3; ++tag) {
            auto* item = dynamic_cast<engine::MenuItemSprite*>(findByTag(tag));
            if (item == nullptr) continue;
            auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
            names.push_back(sprite != nullptr ? sprite->getImageName() : "?");
        }
        return names;
    }

    // A server answering the count request with `status` and `body`,
    // counting the requests.
    void serveCount(tessarine::test::HttpTestServer& server, int status, const std::string& body) {
        closeAfterEachAnswer(server);
        // Status and body are captured by value because the handler is called long after this
        // function has returned.
        server.Post("/appts/", [this, status, body](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = status;
            res.set_content(body, "application/json");
        });
        ASSERT_TRUE(server.start());
        useServer(server);
    }

    std::vector<int> exitStatuses;
    // Atomic because the server's handler raises it on its own thread while the test reads it.
    std::atomic<int> requests{0};
};

TEST_F(MainMenuSceneTest, TwoButtonsOnTheFirstStartThreeOnceAPuzzleWasOpened) {
    collectTodaysReward();
    openMenu();
    EXPECT_EQ(buttonPictures(),
              (std::vector<std::string>{"mainmenu-collections.png", "mainmenu-online-puzzles.png"}));

    ModelGameSelectorItem item;
    item.setIdx(7);
    item.setBuild(1);
    item.setWidth(2);
    item.setHeight(1);
    item.setSequence("10");
    // The third button depends on this saved entry. The menu is opened afresh afterwards, so the
    // buttons are built with the entry in place.
    ASSERT_TRUE(PuzzleCacheManager::manager()->saveLastUsedGameSelectorItem(&item));
    openMenu();
    EXPECT_EQ(buttonPictures(), (std::vector<std::string>{"mainmenu-collections.png", "mainmenu-online-puzzles.png",
                                                          "mainmenu-lastgame.png"}));
}

TEST_F(MainMenuSceneTest, ButtonsShareTheScaleOfTheFirstAndNeverGrow) {
    collectTodaysReward();
    openMenu();
    auto* first = findByTag(kTagMainMenuFirstButton);
    auto* second = findByTag(kTagMainMenuFirstButton + 1);
    ASSERT_TRUE(first && second);
    const float height = first->getContentSize().height;
    // The button may take half the workarea height. With a workarea of 600 a button of 400 gets
    // 300 / 400 = 0.75, while one of 200 would get 1.5 and stays at 1.
    const float fit = Dim::getWorkareaSize().height * 0.5f / height;
    EXPECT_FLOAT_EQ(first->getScale(), fit < 1 ? fit : 1.0f);
    // The second button takes the first one's scale and is not fitted by its own height.
    EXPECT_FLOAT_EQ(second->getScale(), first->getScale());
}

TEST_F(MainMenuSceneTest, BigButtonsOpenTheRootLists) {
    collectTodaysReward();
    openMenu();
    tapTag(kTagMainMenuFirstButton);
    GameSelectorScene* selector = running<GameSelectorScene>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getPath(), "offline");
    // Opening a root list leaves that list as the only entry on the path stack.
    ASSERT_EQ(SceneManager::manager()->selectorPathStack().size(), 1u);

    openMenu();
    // The path is checked right after the tap, before any answer matters, so a server that refuses
    // connections is enough.
    useRefusingServer();
    tapTag(kTagMainMenuFirstButton + 1);
    selector = running<GameSelectorScene>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getPath(), "online");
}

TEST_F(MainMenuSceneTest, TheCountLineAppearsOnceTheServerTellsAPositiveCount) {
    collectTodaysReward();
    tessarine::test::HttpTestServer server;
    // The list is empty on purpose: the count comes from totalCount and not from the number of
    // entries.
    serveCount(server, 200, R"({"status":"success","type":"packs","list":[],"totalCount":1010})");
    openMenu();
    // Waits for the count to reach the cache first. The settling and the extra frame that follow
    // give the menu time to turn it into a label.
    ASSERT_TRUE(playUntil([] { return PuzzleCacheManager::manager()->getTotalPuzzlesCount() == 1010; }));
    settle();
    advanceFrames(1);
    auto* line = dynamic_cast<ShadowLabel*>(findByTag(kTagMainMenuCountLine));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getLabel()->getString(), Localize::I()->msg(Localize::kMsgOnlinePuzzles));
    // Just under the logo.
    MainMenuScene* menu = running<MainMenuScene>();
    const engine::Sprite* logo = menu->getLogo();
    EXPECT_FLOAT_EQ(line->getPosition().x, logo->getPosition().x);
    EXPECT_LT(line->getPosition().y, logo->getPosition().y - logo->getContentSize().height / 2);
    // The text as drawn is clear of the big buttons below it.
    const float textBottom = menu->convertToNodeSpace(line->getLabel()->convertToWorldSpace(engine::Vec2(0, 0))).y;
    for (int tag = kTagMainMenuFirstButton; tag < kTagMainMenuFirstButton + 2; ++tag) {
        engine::Node* button = findByTag(tag);
        ASSERT_NE(button, nullptr) << tag;
        // The button's top edge goes through world space into the menu's space, so its scale is
        // included and it can be compared directly with the bottom of the text.
        const engine::Vec2 top = menu->convertToNodeSpace(
            button->convertToWorldSpace(engine::Vec2(0, button->getContentSize().height)));
        EXPECT_GE(textBottom, top.y - 0.01f) << tag;
    }

    // Known for the process: the next menu shows it at once, asking nothing.
    const int asked = requests;
    openMenu();
    EXPECT_NE(findByTag(kTagMainMenuCountLine), nullptr);
    // 20 seconds is longer than the 15 second repeat, so a menu that was still asking would be
    // noticed here.
    advance(20);
    settle();
    EXPECT_EQ(requests, asked);
}

TEST_F(MainMenuSceneTest, AnUnknownCountIsAskedForAgainEveryFifteenSeconds) {
    collectTodaysReward();
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // Each answer leaves the count unknown in its own way: a count of zero, a positive count that
    // must be ignored because the status is 500, and a body that cannot be parsed.
    const Case cases[] = {
        {"count 0", 200, R"({"status":"success","type":"packs","list":[],"totalCount":0})"},
        {"server error", 500, R"({"status":"success","totalCount":5})"},
        {"not JSON", 200, "<html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tessarine::test::HttpTestServer server;
        // The counter is shared by all the cases, so each one starts it again from zero.
        requests = 0;
        serveCount(server, c.status, c.body);
        openMenu();
        for (int expected = 1; expected <= 3; ++expected) {
            ASSERT_TRUE(playUntil([&] { return requests >= expected; }));
            settle();
            EXPECT_EQ(requests, expected);
            // After an answer, 14.5 seconds must bring no new request. The further 0.6 makes 15.1
            // in total, which is past the limit, and the next round then waits for that request to
            // arrive.
            advance(14.5f);
            settle();
            EXPECT_EQ(requests, expected) << "asked again before 15 s";
            advance(0.6f);
        }
        EXPECT_EQ(findByTag(kTagMainMenuCountLine), nullptr);
        EXPECT_EQ(PuzzleCacheManager::manager()->getTotalPuzzlesCount(), 0);
        // Takes the menu down while this case's server still exists, so that no repeat request of
        // this menu is counted in the next case.
        showEmptyScene();
        settle();
    }
}

// The reward is left uncollected here, so the bonus is due. At 0.4 seconds the menu is still
// running, and at 0.6 the bonus has replaced it.
TEST_F(MainMenuSceneTest, TheDailyBonusOpensHalfASecondAfterEnteringWhenDue) {
    openMenu();
    advance(0.4f);
    EXPECT_NE(running<MainMenuScene>(), nullptr);
    advance(0.2f);
    ASSERT_NE(running<RewardDailyBonusScene>(), nullptr);

    // Collected and closed: back on the menu, which does not open it again.
    RewardDailyBonusScene* bonus = running<RewardDailyBonusScene>();
    bonus->clickOnRewardButton();
    SceneManager::manager()->runScenePopOne();
    // One second is twice the delay, long enough for the bonus to have opened again if it were
    // still due.
    advance(1);
    EXPECT_NE(running<MainMenuScene>(), nullptr);

    openMenu();
    advance(1);
    EXPECT_NE(running<MainMenuScene>(), nullptr);
}

TEST_F(MainMenuSceneTest, ExitEndsTheProcessWithStatusZero) {
    collectTodaysReward();
    openMenu();
    tapTag(DummyScene::kTagCloseButton);
    // Comparing the whole list also proves that the exit function was called exactly once.
    EXPECT_EQ(exitStatuses, std::vector<int>{0});
}

TEST_F(MainMenuSceneTest, TheLastGameOpensItsBoardWithNoListBelow) {
    collectTodaysReward();
    ModelGameSelectorItem item;
    item.setIdx(77);
    item.setBuild(1);
    item.setWidth(2);
    item.setHeight(2);
    item.setSequence("1001");
    ASSERT_TRUE(PuzzleCacheManager::manager()->saveLastUsedGameSelectorItem(&item));
    openMenu();
    // A path is put on the stack while the menu is already up, so the empty stack at the end has
    // to come from opening the last game.
    SceneManager::manager()->changeSelectorPathState(kGameSelectorChangePathTypeRoot, "offline", 0);
    tapTag(kTagMainMenuFirstButton + 2);
    advanceFrames(1);
    GameplayScene* board = running<GameplayScene>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getModel()->getLevelIndex(), 77);
    EXPECT_TRUE(SceneManager::manager()->selectorPathStack().empty());
}

TEST_F(MainMenuSceneTest, AResumedLastGameKeepsItsPuzzleWhateverTheCacheLetsGo) {
    // Each resume reads the entry from its document and the board holds it:
    // the cache letting go of everything leaves the board's puzzle readable
    // (the sanitizer run fails on a use after free).
    collectTodaysReward();
    ModelGameSelectorItem item;
    item.setIdx(78);
    item.setBuild(1);
    item.setWidth(2);
    item.setHeight(2);
    item.setSequence("0110");
    ASSERT_TRUE(PuzzleCacheManager::manager()->saveLastUsedGameSelectorItem(&item));
    // The second round replaces the first board with a new one for the same puzzle, so the entry
    // is loaded twice before the cache is cleared.
    for (int round = 0; round < 2; ++round) {
        openMenu();
        tapTag(kTagMainMenuFirstButton + 2);
        advanceFrames(1);
    }
    PuzzleCacheManager::manager()->clearAll();
    GameplayScene* board = running<GameplayScene>();
    ASSERT_NE(board, nullptr);
    // The item is read through the board's model after the cache has been cleared, so the model
    // has to keep the entry alive itself.
    ASSERT_NE(board->getModel()->getItem(), nullptr);
    EXPECT_EQ(board->getModel()->getItem()->getSequence(), "0110");
    EXPECT_EQ(board->getModel()->getLevelIndex(), 78);
}

TEST_F(MainMenuSceneTest, ALastGameThatDoesNotLoadOnlyClicks) {
    collectTodaysReward();
    ModelGameSelectorItem item;
    item.setIdx(7);
    item.setBuild(1);
    item.setWidth(5);
    item.setHeight(5);
    // A 5 by 5 puzzle needs 25 digits and this has 24. Saving still succeeds and the button still
    // appears, so the entry is turned down only when it is opened.
    item.setSequence(std::string(24, '1'));
    ASSERT_TRUE(PuzzleCacheManager::manager()->saveLastUsedGameSelectorItem(&item));
    SceneManager::manager()->changeSelectorPathState(kGameSelectorChangePathTypeRoot, "offline", 0);
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(findByTag(kTagMainMenuFirstButton + 2), nullptr);
    tapTag(kTagMainMenuFirstButton + 2);
    // Compares scene pointers, so a menu that had been closed and built again would not pass as
    // the same one.
    EXPECT_EQ(running<MainMenuScene>(), menu);
}

}  // namespace
