/*
 * Sets up a reward streak, opens the daily bonus screen over an empty scene and checks what the
 * player would see and be paid. The streak lives in two shared places, the goal day in the rewards
 * manager and the time of the last collection in the drive, so both are written before the screen
 * is opened. The tests then read the five day cards back from the node tree, or touch the reward
 * card and step time forward. Stars are paid as they arrive and not at the touch, so the hint
 * count is compared with a value taken just before collecting.
 */
#include "scenes/reward_daily_bonus_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "managers/localize.h"
#include "scenes/main_menu_scene.h"
#include "tests/scenes/catalogue/catalogue_fixture.h"

namespace {

class RewardDailyBonusSceneTest : public CatalogueFixture {
public:
    // A streak whose next day is `day`, last collected yesterday.
    void streakAt(int day) {
        // Both values are needed: the index names the day to collect, and yesterday's timestamp
        // keeps the streak alive. A timestamp one lower already sends the screen back to day 1, as
        // the broken streak case shows.
        RewardsManager* rewards = RewardsManager::manager();
        rewards->dailyReward_setNewGoalIndexOnComplete(day);
        morvane::Drive::shared()->setInt(RewardsManager::kKeyDailyTs, rewards->dailyReward_getTimestampYesterday());
    }

    // Store the streak before calling this. The result is null when another scene is running, so
    // callers assert on it before use.
    RewardDailyBonusScene* openBonus() {
        // Over a screen, as the main menu pushes it.
        showEmptyScene();
        SceneManager::manager()->runSceneRewardDailyBonusScene();
        advanceFrames(1);
        return running<RewardDailyBonusScene>();
    }

    struct Card {
        std::string picture;
        std::string caption;
        int opacity;
    };
    // A day whose card is not found is skipped, which shortens the result and shifts the later
    // days. Check for a size of 5 before reading an index as a day.
    std::vector<Card> cards() const {
        std::vector<Card> out;
        for (int day = 0; day < 5; ++day) {
            auto* card = dynamic_cast<engine::Sprite*>(findByTag(RewardDailyBonusScene::kTagFirstCard + day));
            if (card == nullptr) continue;
            std::string caption;
            for (engine::Node* child : card->getChildren()) {
                // A card without a label keeps an empty caption; with several labels the last
                // child wins.
                if (auto* label = dynamic_cast<engine::Label*>(child)) caption = label->getString();
            }
            out.push_back({card->getImageName(), caption, card->getOpacity()});
        }
        return out;
    }

    static std::string msg(int id) { return Localize::I()->msg(id); }
};

TEST_F(RewardDailyBonusSceneTest, CardsFollowTheStreakDay) {
    const std::string collected = msg(Localize::kMsgCollected), collect = msg(Localize::kMsgCollect),
                      tomorrow = msg(Localize::kMsgTomorrow), next = msg(Localize::kMsgNextDay);
    struct Case {
        const char* name;
        std::function<void(RewardDailyBonusSceneTest&)> setUp;
        int currentDay;
        // Decides two checks at once: a due reward gives a reward card and no close button, and a
        // reward that is not due gives the reverse.
        bool due;
        std::vector<std::string> captions;
        std::vector<int> opacities;
        int brightDay;  // 0: none
    };
    const Case cases[] = {
        {"day 3 due", [](RewardDailyBonusSceneTest& t) { t.streakAt(3); }, 3, true,
         {collected, collected, collect, tomorrow, next}, {128, 128, 255, 255, 255}, 3},
        {"first start", [](RewardDailyBonusSceneTest&) {}, 1, true,
         {collect, tomorrow, next, next, next}, {255, 255, 255, 255, 255}, 1},
        {"streak broken by a missed day",
         [](RewardDailyBonusSceneTest& t) {
             t.streakAt(4);
             // Must follow streakAt, which stores yesterday itself and would undo the gap. One
             // below yesterday is the smallest miss.
             morvane::Drive::shared()->setInt(RewardsManager::kKeyDailyTs,
                                              RewardsManager::manager()->dailyReward_getTimestampYesterday() - 1);
         },
         1, true, {collect, tomorrow, next, next, next}, {255, 255, 255, 255, 255}, 1},
        {"day 2 already collected today",
         [](RewardDailyBonusSceneTest& t) {
             // Once day 2 is collected the current day stays 2, so cards 1 and 2 are dimmed, card
             // 3 says tomorrow and no card is bright.
             t.streakAt(2);
             RewardsManager::manager()->dailyReward_isRewardAllowToday();
             RewardsManager::manager()->dailyReward_fixUserGainRewardToday();
         },
         2, false, {collected, collected, tomorrow, next, next}, {128, 128, 255, 255, 255}, 0},
        {"day 5 collected today",
         [](RewardDailyBonusSceneTest& t) {
             // Day 5 ends the round: the current day becomes 0, nothing is dimmed and day 1 is
             // tomorrow's card again.
             t.streakAt(5);
             RewardsManager::manager()->dailyReward_isRewardAllowToday();
             RewardsManager::manager()->dailyReward_fixUserGainRewardToday();
         },
         0, false, {tomorrow, next, next, next, next}, {255, 255, 255, 255, 255}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts as a first start would.
        RewardsManager::manager()->dailyReward_setNewGoalIndexOnComplete(1);
        // The manager and the drive outlive a pass of the loop. Without this reset the first start
        // case, whose setup does nothing, would inherit day 3 and yesterday's timestamp from the
        // case before it.
        morvane::Drive::shared()->setInt(RewardsManager::kKeyDailyTs, 0);
        c.setUp(*this);
        RewardDailyBonusScene* bonus = openBonus();
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->getCurrentDay(), c.currentDay);
        EXPECT_EQ(bonus->getRewardCard() != nullptr, c.due);
        EXPECT_EQ(findByTag(RewardDailyBonusScene::kTagClose) != nullptr, !c.due);
        const std::vector<Card> shown = cards();
        // Has to stop the test on failure, because the loop below indexes five entries.
        ASSERT_EQ(shown.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("day " + std::to_string(i + 1));
            EXPECT_EQ(shown[static_cast<size_t>(i)].caption, c.captions[static_cast<size_t>(i)]);
            EXPECT_EQ(shown[static_cast<size_t>(i)].opacity, c.opacities[static_cast<size_t>(i)]);
            const std::string bright = "daily-rewards/day" + std::to_string(i + 1) + ".png";
            // Compares two truths, so it also fails when a card that should not be bright uses the
            // bright picture.
            EXPECT_EQ(shown[static_cast<size_t>(i)].picture == bright, c.brightDay == i + 1)
                << shown[static_cast<size_t>(i)].picture;
        }
    }
}

TEST_F(RewardDailyBonusSceneTest, CollectingDayFourPaysTwelveStarsOneByOneThenOffersClose) {
    streakAt(4);
    RewardDailyBonusScene* bonus = openBonus();
    ASSERT_NE(bonus, nullptr);
    const int before = UserVarsManager::manager()->getHintsCount();
    tapNode(bonus->getRewardCard());
    EXPECT_EQ(bonus->getRewardCard(), nullptr);
    // The day is booked at the touch: the reward is already refused and the goal has moved from 4
    // to 5, while the hint count has not changed yet.
    EXPECT_FALSE(RewardsManager::manager()->dailyReward_isRewardAllowToday());
    EXPECT_EQ(RewardsManager::manager()->dailyReward_getGoalCompletedIndex(), 5);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), before);

    // A second touch on the card during the flight pays nothing more.
    const auto card = findByTag(RewardDailyBonusScene::kTagFirstCard + 3);
    // The reward card getter is null by now, so the card was looked up by tag: first card + 3 is
    // day 4.
    tapNode(card);
    advance(1.0f);
    const int midway = UserVarsManager::manager()->getHintsCount() - before;
    EXPECT_LT(midway, 12);
    EXPECT_EQ(findByTag(RewardDailyBonusScene::kTagClose), nullptr);
    // With the second above this makes 3.6 seconds, by which time all twelve stars have landed and
    // the close button has appeared.
    advance(2.6f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount() - before, 12);
    ASSERT_NE(findByTag(RewardDailyBonusScene::kTagClose), nullptr);

    tapTag(RewardDailyBonusScene::kTagClose);
    EXPECT_EQ(running<RewardDailyBonusScene>(), nullptr);
}

TEST_F(RewardDailyBonusSceneTest, ClosedDuringTheFlightOnlyArrivedStarsCount) {
    streakAt(5);
    RewardDailyBonusScene* bonus = openBonus();
    ASSERT_NE(bonus, nullptr);
    const int before = UserVarsManager::manager()->getHintsCount();
    bonus->clickOnRewardButton();
    advance(0.2f);
    SceneManager::manager()->runScenePopOne();
    // Longer than the 3.6 seconds in which the other test sees all its stars land, so a star still
    // paying after its scene was popped would show up in the count.
    advance(4);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), before);
}

}  // namespace
