#include "scenes/game_complete_scene.h"

#include <gtest/gtest.h>

#include "gateways/game_center_config.h"
#include "managers/experience_manager.h"
#include "managers/user_vars_manager.h"
#include "tests/scenes/screens/screens_fixture.h"

namespace {

class GameCompleteSceneTest : public ScreensFixture {
protected:
    GameCompleteScene* open(ModelLevel& level, bool withReward) {
        engine::Scene* scene = GameCompleteScene::createScene(&level, withReward);
        EXPECT_NE(scene, nullptr);
        show(scene);
        return dynamic_cast<GameCompleteScene*>(scene->getChildren().front());
    }
    // What Play Games was sent for one entry: the steps or score of each
    // report, "unlock" for an achievement of a single step.
    std::vector<std::string> stepsFor(const std::string& command, int entry) const {
        std::vector<std::string> steps;
        for (const auto& call : phone->callsOf("execute")) {
            if (call.args.size() < 2 || call.args[1] != GameCenterConfig::I()->get(entry)) continue;
            if (command == "setAchievementIncrease" && call.args[0] == "setAchievementUnlock") {
                steps.push_back("unlock");
            } else if (call.args[0] == command && call.args.size() >= 3) {
                steps.push_back(call.args[2]);
            }
        }
        return steps;
    }
};

TEST_F(GameCompleteSceneTest, StarsAndRowScaleFollowTheCellCount) {
    struct Case {
        int cells;
        int stars;
        float scale;
    };
    const Case cases[] = {{25, 3, 1.0f},   {100, 3, 1.0f},  {149, 3, 1.0f}, {150, 4, 1.0f}, {224, 4, 1.0f},
                          {225, 5, 1.0f},  {299, 5, 1.0f},  {300, 6, 0.95f}, {399, 6, 0.95f}, {400, 7, 0.9f},
                          {499, 7, 0.9f},  {500, 8, 0.85f}, {624, 8, 0.85f}, {625, 9, 0.8f}, {2500, 9, 0.8f}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameCompleteScene::starsCountForCells(c.cells), c.stars) << c.cells << " cells";
        EXPECT_FLOAT_EQ(GameCompleteScene::starsRowScaleForCells(c.cells), c.scale) << c.cells << " cells";
    }
}

TEST_F(GameCompleteSceneTest, EachStarIsPaidAtItsMomentAndTheButtonsFollowTheLast) {
    auto level = makeLevel(7, 15, 15);
    solve(*level);
    UserVarsManager::manager()->setHintsCount(10);
    GameCompleteScene* screen = open(*level, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(shownOnScreen(*screen->getCloseButton()));
    EXPECT_EQ(screen->getNaviToolsNode(), nullptr);

    // Built at t = 0 (one frame has passed in show); star i is paid at 5 + 0.4 i.
    const int count = 5;
    float now = kFrame;
    for (int i = 0; i < count; ++i) {
        const float paid = 5.0f + 0.4f * static_cast<float>(i);
        advance(paid - 2 * kFrame - now);
        now = paid - 2 * kFrame;
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 10 + i) << "just before star " << i;
        advance(4 * kFrame);
        now += 4 * kFrame;
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 10 + i + 1) << "just after star " << i;
        if (i < count - 1) EXPECT_EQ(screen->getNaviToolsNode(), nullptr);
    }
    EXPECT_TRUE(shownOnScreen(*screen->getCloseButton()));
    ASSERT_NE(screen->getNaviToolsNode(), nullptr);
    EXPECT_EQ(screen->getNaviItems().size(), 5u);
    EXPECT_FALSE(screen->getResultStarsNode()->isVisible());
    advance(1.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 15);
    EXPECT_EQ(morvane::Drive::shared()->getInt(GameCompleteScene::kKeyTotalLevels, 0), 1);
    EXPECT_EQ(ExperienceManager::manager()->getCompleteCount(7), 1);
}

TEST_F(GameCompleteSceneTest, ASolvedPuzzleReopenedPaysNothingAndShowsTheButtonsAtOnce) {
    auto level = makeLevel(8, 10, 10);
    solve(*level);
    UserVarsManager::manager()->setHintsCount(4);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shownOnScreen(*screen->getCloseButton()));
    ASSERT_NE(screen->getNaviToolsNode(), nullptr);
    EXPECT_EQ(screen->getResultStars().size(), 3u);
    advance(10.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 4);
    EXPECT_EQ(morvane::Drive::shared()->getInt(GameCompleteScene::kKeyTotalLevels, 0), 0);
    EXPECT_EQ(ExperienceManager::manager()->getCompleteCount(8), 0);
    EXPECT_TRUE(stepsFor("setLeaderboardScores", 1).empty());
    // The stars achievements are reported again, by the board's stars.
    for (int entry = 9; entry <= 14; ++entry) EXPECT_EQ(stepsFor("setAchievementIncrease", entry),
                                                        std::vector<std::string>{"3"}) << entry;
    for (int entry = 15; entry <= 18; ++entry) EXPECT_TRUE(stepsFor("setAchievementIncrease", entry).empty());
}

TEST_F(GameCompleteSceneTest, PlayGamesHearsTheTotalAndTheSizeGroupOfTheBoard) {
    struct Case {
        int width, height;
        int firstGroupEntry;  // 0: no size group
    };
    const Case cases[] = {{10, 10, 15}, {15, 15, 19}, {20, 20, 23}, {25, 25, 27}, {10, 15, 0}, {5, 5, 0}};
    int index = 100;
    int total = 0;
    for (const Case& c : cases) {
        phone->calls.clear();
        auto level = makeLevel(index++, c.width, c.height);
        open(*level, true);
        ++total;
        EXPECT_EQ(stepsFor("setLeaderboardScores", 1), std::vector<std::string>{std::to_string(total)});
        EXPECT_EQ(stepsFor("setAchievementIncrease", 2), std::vector<std::string>{"unlock"});
        for (int entry = 3; entry <= 8; ++entry) {
            EXPECT_EQ(stepsFor("setAchievementIncrease", entry), std::vector<std::string>{"1"}) << entry;
        }
        for (int entry = 15; entry <= 30; ++entry) {
            const bool inGroup = c.firstGroupEntry != 0 && entry >= c.firstGroupEntry && entry < c.firstGroupEntry + 4;
            EXPECT_EQ(stepsFor("setAchievementIncrease", entry).size(), inGroup ? 1u : 0u)
                << c.width << "x" << c.height << " entry " << entry;
        }
    }
}

TEST_F(GameCompleteSceneTest, SharingTakesThePictureWithTheStarsAndBringsTheButtonsBack) {
    auto level = makeLevel(9, 10, 10);
    solve(*level);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapImage("tools/tool-fb.png"));
    EXPECT_FALSE(screen->getNaviToolsNode()->isVisible());
    EXPECT_TRUE(screen->getResultStarsNode()->isVisible());
    advance(0.25f);
    const auto shares = phone->callsOf("universalShareLink");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0].args[2].empty()) << "the captured picture is shared";
    advance(0.5f);
    EXPECT_TRUE(screen->getNaviToolsNode()->isVisible());
    EXPECT_FALSE(screen->getResultStarsNode()->isVisible());
}

TEST_F(GameCompleteSceneTest, AFailedCaptureSharesTheLinkAndStillBringsTheButtonsBack) {
    auto level = makeLevel(10, 10, 10);
    solve(*level);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    // Nothing can be written where the capture would go.
    engine::FileUtils::instance().setWritablePath("/proc/tessarine-no-such-folder");
    ASSERT_TRUE(tapImage("tools/tool-fb.png"));
    advance(1.0f);
    const auto shares = phone->callsOf("universalShareLink");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_TRUE(shares[0].args[2].empty());
    EXPECT_FALSE(shares[0].args[1].empty()) << "the store link instead of the picture";
    EXPECT_TRUE(screen->getNaviToolsNode()->isVisible());
    EXPECT_FALSE(screen->getResultStarsNode()->isVisible());
    engine::FileUtils::instance().setWritablePath(folder->path());
}

TEST_F(GameCompleteSceneTest, SayingNoToTheResetQuestionKeepsTheProgress) {
    auto level = makeLevel(11, 10, 10);
    solve(*level);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapImage("tools/tool-reset.png"));
    advanceFrames(1);
    EXPECT_GE(plays("show-dialog"), 1);
    ASSERT_TRUE(tapPicture("tools/tool-no.png"));
    advanceFrames(2);
    EXPECT_TRUE(spritesOf("tools/tool-no.png").empty()) << "the dialog closed";
    ModelLevel reread(level.get());
    EXPECT_TRUE(reread.isGameComplete());
}

}  // namespace
