#pragma once

// A player in front of the game's screens: a fresh director on the virtual
// clock, the shipped assets at the 960 x 640 design size, an empty writable
// folder, fresh managers, a calendar that moves only when the test says so
// and a phone side that answers from a table (a video is ready unless the
// test says otherwise; nobody is signed in to Play Games).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/dim.h"
#include "app/game_objects.h"
#include "app/dim_config.h"
#include "engine/base/clock.h"
#include "engine/nodes/label.h"
#include "engine/services/audio_engine.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "gateways/pellamy_gateway.h"
#include "gateways/velbrook_gateway.h"
#include "lib/drive.h"
#include "lib/helper.h"
#include "managers/experience_manager.h"
#include "managers/options_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sync_manager.h"
#include "managers/user_vars_manager.h"
#include "scenes/dummy_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/recording_bridge.h"
#include "tests/support/temp_folder.h"

// A screen with nothing of its own: the base scene's pieces are drawn on it.
class BareScreen : public DummyScene {
public:
    static BareScreen* create() {
        auto* screen = new BareScreen();
        return engine::autoreleasedOrNull(screen, screen->init());
    }
    static engine::Scene* createScene() {
        BareScreen* screen = create();
        if (screen == nullptr) return nullptr;
        screen->onCreate();
        return wrapInScene(screen);
    }
};

class ShellFixture : public EngineFixture {
protected:
    static constexpr int kShortReward = 1001;

    void SetUp() override {
        EngineFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        folder = std::make_unique<tessarine::test::TempFolder>("shell");
        ASSERT_FALSE(folder->path().empty());
        files.setWritablePath(folder->path());
        Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640));
        engine::Device::setLanguageOverride("en");
        clock = std::make_shared<engine::FixedClock>();
        clock->setLocal(2026, 3, 15, 12, 0, 0);
        engine::Clock::install(clock);
        GameObjects::resetAll();
        // The same flights and questions every run.
        morvane::Helper::initRandSeeds(1);
        RewardsManager::manager()->shortTimeReward_setRewardTimeout(kShortReward, 3600);
        DummyScene::resetRwVideoButtonNearProfileVisiblity();
        engine::AudioEngine::instance().useSilentBackend();
        engine::AudioEngine::instance().clearRecord();
        phone = std::make_shared<RecordingBridge>();
        setVideoReady(true);
        phone->answers["execute:isAuthorized"] = "NO";
        engine::PlatformBridge::install(phone);
        VelbrookGateway::gateway()->rewardedVideo_isUserSuccessfullyWatchedVideo();
        // Nothing may leave this machine: reports and deals meet a closed port.
        AppConfig::setServerUrl("http://127.0.0.1:" + std::to_string(tessarine::test::unusedLocalPort()));
    }

    void TearDown() override {
        EngineFixture::TearDown();
        AppConfig::setServerUrl("");
        engine::PlatformBridge::install(nullptr);
        engine::Clock::install(nullptr);
        engine::Device::clearLanguageOverride();
        GameObjects::resetAll();
        folder.reset();
    }

    void setVideoReady(bool ready) {
        phone->answers["rewardedVideoDoAction:is-ready"] = ready ? "1" : "0";
        phone->answers["rewardedVideoDoAction:play"] = ready ? "1" : "0";
    }

    // The screen inside the running scene.
    template <typename T>
    T* runningScreen() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    // Shows a scene made by a screen's createScene and applies it.
    template <typename T>
    T* showScreen(engine::Scene* scene) {
        show(scene);
        return runningScreen<T>();
    }

    // The text of the first label under `node`, in draw order.
    static std::string firstLabelText(const engine::Node* node) {
        std::vector<engine::Node*> nodes;
        node->collectInDrawOrder(nodes);
        for (engine::Node* n : nodes) {
            if (auto* label = dynamic_cast<engine::Label*>(n)) return label->getString();
        }
        return std::string();
    }

    // The world point of a node's centre.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& s = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    }

    void tapNode(const engine::Node* node) { tap(centreOf(node)); }

    // Presses the base scene's close button; false when none is shown.
    bool tapCloseButton() {
        std::vector<engine::Node*> close =
            findAll([](const engine::Node& n) { return n.getTag() == DummyScene::kTagCloseButton; });
        if (close.size() != 1 || close[0]->getChildren().empty()) return false;
        tapNode(close[0]->getChildren().front());
        return true;
    }

    size_t countTagged(int tag) const {
        return findAll([tag](const engine::Node& n) { return n.getTag() == tag; }).size();
    }

    // Analytics shop actions reported so far, in order.
    std::vector<std::string> shopActions() const {
        std::vector<std::string> actions;
        for (const BridgeCall& call : phone->callsOf("logEvent")) {
            if (call.args.size() >= 2 && call.args[0] == "DataV3:Shop") actions.push_back(call.args[1]);
        }
        return actions;
    }

    std::unique_ptr<tessarine::test::TempFolder> folder;
    std::shared_ptr<engine::FixedClock> clock;
    std::shared_ptr<RecordingBridge> phone;
};
