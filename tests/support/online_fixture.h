#pragma once

// A screen-less player on a fresh director with the shipped assets, an empty
// writable folder, English, a phone side that names the application, and a
// local HTTP server that stands for the game server.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"
#include "app/app_config.h"
#include "app/dim.h"
#include "app/dim_config.h"
#include "engine/base/background_work.h"
#include "engine/base/main_thread_queue.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/http_client.h"
#include "engine/services/settings_store.h"
#include "lib/drive.h"
#include "app/game_objects.h"
#include "managers/options_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/recording_bridge.h"

class OnlineFixture : public EngineFixture {
protected:
    static constexpr const char* kBundleId = "com.example.tessarine";
    static constexpr const char* kVersion = "1.2.3";

    void SetUp() override {
        EngineFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        files.setSearchPaths({});
        folder_ = std::make_unique<tessarine::test::TempFolder>("online");
        ASSERT_FALSE(folder_->path().empty());
        dataDir = folder_->path();
        files.setWritablePath(dataDir);
        engine::Device::setLanguageOverride("en");
        GameObjects::resetAll();
        Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640));
        bridge = std::make_shared<RecordingBridge>();
        bridge->answers["getApplicationBundleId"] = kBundleId;
        bridge->answers["getApplicationVersion"] = kVersion;
        engine::PlatformBridge::install(bridge);
    }

    void TearDown() override {
        // Nothing of this test may still be travelling when the next starts.
        settle();
        AppConfig::setServerUrl("");
        engine::PlatformBridge::install(nullptr);
        engine::Device::clearLanguageOverride();
        GameObjects::resetAll();
        engine::SettingsStore::instance().reset();
        auto& files = engine::FileUtils::instance();
        files.setWritablePath("/tmp/tessarine-online-idle");
        folder_.reset();
        EngineFixture::TearDown();
    }

    // The game talks to this server from now on.
    void useServer(const tessarine::test::HttpTestServer& server) { AppConfig::setServerUrl(server.url("")); }
    void useRefusingServer() {
        AppConfig::setServerUrl("http://127.0.0.1:" + std::to_string(tessarine::test::unusedLocalPort()));
    }

    // A kept-alive connection would hold the server's stop for seconds.
    static void closeAfterEachAnswer(tessarine::test::HttpTestServer& server) {
        server.server().set_keep_alive_max_count(1);
    }

    static bool drainUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
        return tessarine::test::drainMainThreadUntil(done, timeout);
    }
    // Lets every transfer and background job under way end and its
    // completion be delivered.
    // The client counts a transfer done just before it queues the completion,
    // so the queue is drained once more after a short pause.
    static void settle() {
        drainUntil([] {
            return engine::HttpClient::instance().pendingCount() == 0 &&
                   engine::BackgroundWork::instance().pendingCount() == 0;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine::MainThreadQueue::instance().drain();
    }

    std::string dataDir;
    std::unique_ptr<tessarine::test::TempFolder> folder_;
    std::shared_ptr<RecordingBridge> bridge;
};
