/*
 * Checks that resetting the game's singletons behaves like a restart: state held only in memory is
 * gone, while settings already written to files are read back. The tests change several singletons
 * through their public calls, reset them all and then look at the same objects again. A temporary
 * writable folder stands in for the player's own files, so it must be in place before the first
 * reset.
 */
#include "app/game_objects.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "gateways/pellamy_gateway.h"
#include "gateways/velbrook_gateway.h"
#include "lib/drive.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "tests/support/temp_folder.h"

namespace {

class GameObjectsTest : public ::testing::Test {
protected:
    // The order matters: the folder must exist before it becomes the writable path, and the path
    // must be set before the reset, which reads the stored files again.
    void SetUp() override {
        folder_ = std::make_unique<tessarine::test::TempFolder>("game-objects");
        ASSERT_FALSE(folder_->path().empty());
        engine::FileUtils::instance().setWritablePath(folder_->path());
        GameObjects::resetAll();
    }
    // The objects are reset while the folder still exists; only then is it removed.
    void TearDown() override {
        GameObjects::resetAll();
        engine::SettingsStore::instance().reset();
        folder_.reset();
    }

private:
    std::unique_ptr<tessarine::test::TempFolder> folder_;
};

TEST_F(GameObjectsTest, ResetForgetsWhatTheRunHeldInMemory) {
    auto* drive = morvane::Drive::shared();
    drive->setKeyPrefix("other:");
    drive->setInt("unsaved", 5);
    PellamyGateway::gateway()->setExperienceForLevelCallback([](int) { return 1; });
    VelbrookGateway::gateway()->PRIVATE_rewardedVideo_didCompleteRewardedVideo(true);
    SceneManager::manager()->changeSelectorPathState(kGameSelectorChangePathTypePush, "packs/a", 2);
    // Set in memory only: a restart must not see it.
    engine::SettingsStore::instance().setIntegerForKey(OptionsManager::kKeyPuzzleUserBuildIndex, 9);
    // Calling init again makes the manager take up the 9 just placed in the store. The assertion
    // after it proves the value was really there to be lost.
    OptionsManager::manager()->init();
    ASSERT_EQ(OptionsManager::manager()->getPuzzleUserBuildIndex(), 9);

    GameObjects::resetAll();

    EXPECT_EQ(drive->getKeyPrefix(), GameObjects::kSettingsKeyPrefix);
    EXPECT_FALSE(drive->hasUnsavedChanges());
    EXPECT_FALSE(PellamyGateway::gateway()->getExperienceForLevelCallback());
    EXPECT_FALSE(VelbrookGateway::gateway()->rewardedVideo_isUserSuccessfullyWatchedVideo());
    EXPECT_TRUE(SceneManager::manager()->selectorPathStack().empty());
    // The 9 was never written to a file, so after the reset the index is back at 0.
    EXPECT_EQ(OptionsManager::manager()->getPuzzleUserBuildIndex(), 0);
}

TEST_F(GameObjectsTest, ResetReadsWhatWasWrittenToTheFilesAgain) {
    OptionsManager::manager()->setIsChessGridEnabled(true);  // flushed at once
    GameObjects::resetAll();
    EXPECT_TRUE(OptionsManager::manager()->isChessGridEnabled());
}

}  // namespace
