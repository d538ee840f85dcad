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
#include "app/game_objects.h"

class ManagersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<tessarine::test::TempFolder>("managers");
        ASSERT_FALSE(folder_->path().empty());
        dir_ = folder_->path();
        engine::FileUtils::instance().setWritablePath(dir_);
        engine::Device::setLanguageOverride("en");
        GameObjects::resetAll();
        configureAsTheLoader();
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
        GameObjects::resetAll();
        engine::SettingsStore::instance().reset();
        folder_.reset();
    }

    // Forgets everything in memory, as a restart of the game would, so the
    // next reads come from the files.
    void restart() {
        GameObjects::resetAll();
        configureAsTheLoader();
    }

    // What the loader sets up at every start (goal counts, callbacks), for
    // the tests whose subject needs it.
    virtual void configureAsTheLoader() {}

    std::shared_ptr<engine::FixedClock> clock;
    std::shared_ptr<RecordingBridge> phone;

private:
    std::string dir_;
    std::unique_ptr<tessarine::test::TempFolder> folder_;
};
