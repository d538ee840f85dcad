#pragma once

// A fresh player for every test: an empty writable folder and settings
// store, the facade with its "uvm:" prefix and nothing cached, the managers
// re-read, a clock that stands still, the silent audio engine and a phone
// side that records what it is told.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "engine/base/clock.h"
#include "engine/services/audio_engine.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/platform_bridge.h"
#include "engine/services/settings_store.h"
#include "tests/support/recording_bridge.h"
#include "gateways/pellamy_gateway.h"
#include "lib/drive.h"
#include "managers/experience_manager.h"
#include "managers/options_manager.h"
#include "managers/rewards_manager.h"

class ManagersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<tessarine::test::TempFolder>("managers");
        ASSERT_FALSE(folder_->path().empty());
        dir_ = folder_->path();
        engine::FileUtils::instance().setWritablePath(dir_);
        engine::SettingsStore::instance().reset();
        engine::Device::setLanguageOverride("en");
        morvane::Drive::shared()->init();
        morvane::Drive::shared()->setKeyPrefix("uvm:");
        OptionsManager::manager()->init();
        RewardsManager::manager()->init();
        ExperienceManager::manager()->init();
        PellamyGateway::gateway()->init();
        clock = std::make_shared<engine::FixedClock>();
        clock->setLocal(2026, 3, 15, 12, 0, 0);
        engine::Clock::install(clock);
        engine::AudioEngine::instance().useSilentBackend();
        engine::AudioEngine::instance().clearRecord();
        phone = std::make_shared<RecordingBridge>();
        engine::PlatformBridge::install(phone);
    }

    void TearDown() override {
        engine::PlatformBridge::install(nullptr);
        engine::Clock::install(nullptr);
        engine::Device::clearLanguageOverride();
        morvane::Drive::shared()->init();
        engine::SettingsStore::instance().reset();
        folder_.reset();
    }

    // Forgets everything in memory, as a restart of the game would, so the
    // next reads come from the files.
    void restart() {
        engine::SettingsStore::instance().reset();
        morvane::Drive::shared()->init();
        morvane::Drive::shared()->setKeyPrefix("uvm:");
        OptionsManager::manager()->init();
        ExperienceManager::manager()->init();
    }

    std::shared_ptr<engine::FixedClock> clock;
    std::shared_ptr<RecordingBridge> phone;

private:
    std::string dir_;
    std::unique_ptr<tessarine::test::TempFolder> folder_;
};
