/*
 * Tests how experience is counted: the need per level, gains that spill over into further levels,
 * and the grants for discovering and completing a puzzle. The gateway gets its level table through
 * a callback to ExperienceManager, installed by the fixture at start and again on restart().
 * Grants raise the active profile, add to a total kept in Drive and post that total through the
 * phone bridge, where postedTotals() reads it back. After restart() the values have to come from
 * storage.
 */
#include "managers/experience_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "gateways/game_center_config.h"
#include "gateways/pellamy_gateway.h"
#include "lib/drive.h"
#include "lib/helper.h"
#include "models/model_level.h"
#include "managers_fixture.h"

namespace {

class ExperienceManagerTest : public ManagersFixture {
protected:
    void SetUp() override {
        ManagersFixture::SetUp();
        profile = PellamyGateway::gateway();
        // A 10 x 10 black-and-white puzzle with 40 blank cells: discovery 33,
        // completion trunc(220 x r).
        item.setIdx(42);
        item.setBuild(1);
        item.setWidth(10);
        item.setHeight(10);
        // The sequence has one character per cell, 40 + 60 = 100, which matches the 10 x 10 size
        // set above.
        item.setSequence(std::string(40, '0') + std::string(60, '1'));
        ASSERT_TRUE(level.initWithGameSelectorItem(std::make_shared<ModelGameSelectorItem>(item)));
    }
    // What the loader installs at start-up.
    void configureAsTheLoader() override {
        PellamyGateway::gateway()->setExperienceForLevelCallback(&ExperienceManager::getExperienceForLevel);
    }
    // Collects the posts in call order. Each carries the running total as decimal text, not the
    // gain, so gains of 33 and 5 would read 33, 38.
    std::vector<int64_t> postedTotals() const {
        std::vector<int64_t> totals;
        for (const auto& call : phone->callsOf("execute")) {
            if (call.args.size() == 3 && call.args[0] == "setLeaderboardScores") {
                EXPECT_EQ(call.args[1], GameCenterConfig::I()->get(0));
                totals.push_back(std::stoll(call.args[2]));
            }
        }
        return totals;
    }
    int gcTotal() const { return morvane::Drive::shared()->getInt(ExperienceManager::kKeyGameCenterTotal, 0); }

    // Tests go on using this pointer after restart(), so the gateway object has to survive a
    // reset.
    PellamyGateway* profile = nullptr;
    ModelGameSelectorItem item;
    ModelLevel level;
};

TEST_F(ExperienceManagerTest, LevelTableWithItsUnevenSteps) {
    struct Case { int level; int need; };
    // The rows sit around the places where the step changes. Level 0 and below continue the 25000
    // steps seen from 81 on: 1000000 - 81 x 25000 = -1025000.
    const Case cases[] = {
        {1, 500},     {2, 1000},    {3, 1500},    {4, 2500},    {5, 4000},    {6, 7500},   {7, 9000},
        {10, 15000},  {11, 18000},  {12, 21000},  {13, 25000},  {18, 45000},  {19, 50000}, {24, 75000},
        {25, 80000},  {29, 112000}, {30, 120000}, {43, 250000}, {44, 260000}, {80, 980000}, {81, 1000000},
        {100, 1475000}, {0, -1025000}, {-1, -1050000},
    };
    for (const auto& tc : cases) EXPECT_EQ(ExperienceManager::getExperienceForLevel(tc.level), tc.need) << tc.level;
    // At 25000 per level this would overflow an int, so the result stops at INT_MAX.
    EXPECT_EQ(ExperienceManager::getExperienceForLevel(INT_MAX), INT_MAX);
}

TEST_F(ExperienceManagerTest, GainsFillOneOrSeveralLevels) {
    struct Case { int level, exp, gain, levelAfter, expAfter; };
    // The need of each level is subtracted in turn: 0 + 1600 - 500 - 1000 leaves 100 at level 3.
    // Reaching the need exactly moves up with 0 left.
    const Case cases[] = {
        {1, 0, 1600, 3, 100},      // 500 for level 1, 1000 for level 2
        {1, 0, 500, 2, 0},         // exactly the need
        {1, 0, 499, 1, 499},
        {1, 250, 250, 2, 0},
        {6, 7000, 600, 7, 100},
        {18, 44999, 50001, 20, 0},  // 45000 then 50000
        {1, 0, 0, 1, 0},
    };
    for (const auto& tc : cases) {
        // Level and experience are both overwritten, so no case depends on the one before it.
        profile->activeProfile_setLevel(tc.level);
        profile->activeProfile_setLevelExperience(tc.exp);
        profile->setExperienceGain(tc.gain, 65535, true);
        EXPECT_EQ(profile->activeProfile_getLevel(), tc.levelAfter) << tc.level << "+" << tc.gain;
        EXPECT_EQ(profile->activeProfile_getLevelExperience(), tc.expAfter) << tc.level << "+" << tc.gain;
    }
    // The last row ends at level 1, and that value must have reached the settings store under the
    // prefixed key.
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("uvm:Pellamy:level"), 1);
}

TEST_F(ExperienceManagerTest, ADamagedLevelEndsTheLevelUpLoop) {
    // The table gives these levels a negative need. Subtracting it would raise the experience
    // instead of using it up, so the loop must stop at once: the level stays and the gain is
    // simply added, 10 + 2000000.
    for (int damaged : {0, -5}) {
        profile->activeProfile_setLevel(damaged);
        profile->activeProfile_setLevelExperience(10);
        profile->setExperienceGain(2000000, 65535, true);  // would loop for ever
        EXPECT_EQ(profile->activeProfile_getLevel(), damaged);
        EXPECT_EQ(profile->activeProfile_getLevelExperience(), 2000010);
    }
}

TEST_F(ExperienceManagerTest, ProfileDefaultsAndTheFallbackNeed) {
    EXPECT_EQ(profile->activeProfile_getLevel(), 1);
    EXPECT_EQ(profile->activeProfile_getLevelExperience(), 0);
    EXPECT_EQ(profile->activeProfile_getLimitExperience(), 500);
    EXPECT_EQ(profile->activeProfile_getUserName(), "Your progress");
    EXPECT_TRUE(profile->isSupported());
    EXPECT_TRUE(profile->presentPellamyCenter());
    // Without this flag, a callback that never ran would pass unnoticed, since the check inside it
    // would not run either.
    bool called = false;
    profile->activeProfile_getCircularAvatarImageWithSize(64, 32, [&](engine::Sprite* avatar) {
        called = true;
        EXPECT_EQ(avatar, nullptr);
    });
    EXPECT_TRUE(called);
    // init() drops the table callback, and the need falls back to 1000 per level, as with 7000 for
    // level 7. A gain of 1500 then leaves 500 at level 2.
    profile->init();
    EXPECT_FALSE(profile->getExperienceForLevelCallback());
    EXPECT_EQ(profile->getLimitExperienceForLevel(7), 7000);
    profile->setExperienceGain(1500, 65535, true);  // 1000 for level 1 without the table
    EXPECT_EQ(profile->activeProfile_getLevel(), 2);
    EXPECT_EQ(profile->activeProfile_getLevelExperience(), 500);
}

TEST_F(ExperienceManagerTest, DiscoveryIsGrantedOncePerPuzzle) {
    auto* experience = ExperienceManager::manager();
    experience->incExperienceForLevelDiscovery(&level);
    // The second call must change nothing: 33 instead of 66, and a single post.
    experience->incExperienceForLevelDiscovery(&level);
    EXPECT_EQ(profile->activeProfile_getLevelExperience(), 33);
    EXPECT_EQ(gcTotal(), 33);
    EXPECT_EQ(postedTotals(), (std::vector<int64_t>{33}));
    // Kept in the document across a restart.
    restart();
    EXPECT_TRUE(ExperienceManager::manager()->isDiscovered(42));
    ExperienceManager::manager()->incExperienceForLevelDiscovery(&level);
    EXPECT_EQ(profile->activeProfile_getLevelExperience(), 33);
    // Reads the saved document directly, bypassing the manager, so the document name and the key
    // built from puzzle index 42 are held fixed as well.
    morvane::Storage document;
    ASSERT_TRUE(document.readDataFromFile("EXM-Data"));
    EXPECT_TRUE(document.getValueBool("dsclvl42", false));
}

TEST_F(ExperienceManagerTest, CompletionScalesByTheCountAndStopsAtTheFifth) {
    auto* experience = ExperienceManager::manager();
    // Indexed by completion - 1: full value, then three quarters, half, a quarter, and nothing
    // from the fifth on.
    const double scales[] = {1.0, 0.75, 0.5, 0.25, 0.0, 0.0};
    int expectedTotal = 0;
    std::vector<int64_t> expectedPosts;
    for (int completion = 1; completion <= 6; ++completion) {
        SCOPED_TRACE("completion " + std::to_string(completion));
        const long seed = 1000 + completion;
        // The completion value involves a random draw. Seeding before reading it and again before
        // the grant makes both draw the same number; without the second seeding the expected gain
        // could differ.
        morvane::Helper::initRandSeeds(seed);
        const int value = level.getExperienceValueForComplete();
        morvane::Helper::initRandSeeds(seed);
        experience->incExperienceForLevelComplete(&level);
        // The scaled value is cut, not rounded: 201 x 0.75 = 150.75 would give 150.
        const int gain = static_cast<int>(value * scales[completion - 1]);
        expectedTotal += gain;
        // A gain of zero sends no post, so six completions make four posts, while the count still
        // rises to 6.
        if (gain > 0) expectedPosts.push_back(expectedTotal);
        EXPECT_EQ(experience->getCompleteCount(42), completion);
        EXPECT_EQ(gcTotal(), expectedTotal);
    }
    EXPECT_EQ(postedTotals(), expectedPosts);
    EXPECT_EQ(expectedPosts.size(), 4u);
    restart();
    EXPECT_EQ(ExperienceManager::manager()->getCompleteCount(42), 6);
}

TEST_F(ExperienceManagerTest, TheLocalTotalCountsWhenThePostIsRefused) {
    // With no bridge installed nothing can be posted, yet both gains must reach the stored total:
    // 120 + 5.
    engine::PlatformBridge::install(nullptr);
    ExperienceManager::manager()->incGameCenterExperience(120);
    ExperienceManager::manager()->incGameCenterExperience(5);
    EXPECT_EQ(gcTotal(), 125);
}

}  // namespace
