#pragma once

// The catalogue screens on a fresh director: the shipped assets and metrics
// of a 960 x 640 screen, a new player (empty writable folder and settings,
// the five-day streak, a calendar that stands still), silent sounds, a phone
// side that names the application, and navigation through SceneManager as
// the game does it. Lists made up by a test go into the catalogue cache
// under a path of their own, since the cache lives for the whole process.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "engine/base/clock.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/services/audio_engine.h"
#include "engine/services/settings_store.h"
#include "lib/drive.h"
#include "lib/popup_layer.h"
#include "managers/puzzle_cache_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/user_vars_manager.h"
#include "models/model_game_selector_cfg.h"
#include "models/model_game_selector_item.h"
#include "tests/support/online_fixture.h"

class CatalogueFixture : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        engine::FileUtils::instance().setSearchPaths(Dim::getSearchPaths());
        clock = std::make_shared<engine::FixedClock>();
        clock->setLocal(2026, 3, 15, 12, 0, 0);
        engine::Clock::install(clock);
        // The streak as the loader sets it up.
        RewardsManager::manager()->dailyReward_setGoalsCount(AppConfig::dailyReward_GoalsCount());
        engine::AudioEngine::instance().useSilentBackend();
    }

    void TearDown() override {
        SceneManager::manager()->resetSelectorPathStack();
        engine::Clock::install(nullptr);
        OnlineFixture::TearDown();
    }

    // Today's reward taken, so the main menu opens without the daily bonus.
    void collectTodaysReward() {
        RewardsManager::manager()->dailyReward_isRewardAllowToday();
        RewardsManager::manager()->dailyReward_fixUserGainRewardToday();
    }

    // A list of `count` entries stored under a path unique to this test.
    std::string storeList(kGameSelectorType type, int count, const std::string& subtitle = "") {
        static int made = 0;
        const std::string path = "test-list-" + std::to_string(++made);
        auto cfg = std::make_shared<ModelGameSelectorCfg>();
        cfg->setType(type);
        cfg->setTitleEn("Made up");
        cfg->setSubtitleEn(subtitle);
        std::vector<std::shared_ptr<ModelGameSelectorItem>> entries;
        for (int i = 1; i <= count; ++i) {
            auto item = std::make_shared<ModelGameSelectorItem>();
            item->setIdx(9000 + i);
            item->setBuild(1);
            if (type == kGameSelectorTypePacks) {
                item->setNameEn("Pack " + std::to_string(i));
                item->setPath(path + "-pack-" + std::to_string(i));
            } else {
                item->setWidth(2);
                item->setHeight(2);
                item->setSequence("1001");
            }
            entries.push_back(item);
        }
        PuzzleCacheManager::manager()->setData(path, cfg, entries);
        return path;
    }

    // The running scene's screen (its only child), when it is of that kind.
    template <class Screen>
    Screen* running() const {
        engine::Scene* scene = director()->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Screen*>(scene->getChildren().front());
    }

    // The dialog over the running scene, if one is shown.
    morvane::PopupLayer* dialog() const {
        const auto found = findAll([](const engine::Node& node) {
            return dynamic_cast<const morvane::PopupLayer*>(&node) != nullptr;
        });
        return found.empty() ? nullptr : static_cast<morvane::PopupLayer*>(found.front());
    }

    // Taps the node's centre on the screen; then lets one frame pass.
    void tapNode(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        advanceFrames(1);
    }
    void tapTag(int tag) { tapNode(findByTag(tag)); }

    // Frames pass one by one (a second of game at most) while answers
    // travel, until `done` holds.
    bool playUntil(const std::function<bool()>& done, int frames = 60) {
        for (int frame = 0; frame < frames; ++frame) {
            if (drainUntil(done, std::chrono::milliseconds(50))) return true;
            advanceFrames(1);
        }
        return done();
    }

    std::shared_ptr<engine::FixedClock> clock;
};
