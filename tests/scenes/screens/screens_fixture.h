#pragma once

// A fresh player in front of the game's own screens: the real assets at the
// design size, an empty writable folder and settings store, the managers
// re-read, the silent audio engine, a recording phone side and a game
// server address nobody answers at. Helpers find nodes by their picture,
// tap them and build small puzzles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_config.h"
#include "app/dim.h"
#include "app/dim_config.h"
#include "app/game_objects.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "engine/services/audio_engine.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/drive.h"
#include "lib/helper.h"
#include "managers/deal_cross_manager.h"
#include "managers/experience_manager.h"
#include "managers/options_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"
#include "nodes/noded_sprite.h"
#include "scenes/game_pause_scene.h"
#include "scenes/gameplay_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recording_bridge.h"
#include "tests/support/temp_folder.h"

class ScreensFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setVisibleSize(engine::Size(960, 640));
        ASSERT_TRUE(Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640)));
        folder = std::make_unique<tessarine::test::TempFolder>("screens");
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        files.setSearchPaths(Dim::getSearchPaths());
        engine::Device::setLanguageOverride("en");
        GameObjects::resetAll();
        morvane::Helper::initRandSeeds(20261223);
        AppConfig::setServerUrl("http://127.0.0.1:9");
        engine::AudioEngine::instance().useSilentBackend();
        engine::AudioEngine::instance().clearRecord();
        phone = std::make_shared<RecordingBridge>();
        engine::PlatformBridge::install(phone);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        items.clear();
        engine::PlatformBridge::install(nullptr);
        engine::Device::clearLanguageOverride();
        AppConfig::setServerUrl("");
        GameObjects::resetAll();
        folder.reset();
    }

    // A catalogue entry of `width` x `height` whose solution paints the
    // first row in colour 1 and leaves the rest blank.
    std::shared_ptr<ModelGameSelectorItem> makeItem(int index, int width, int height) {
        auto item = std::make_shared<ModelGameSelectorItem>();
        item->setIdx(index);
        item->setBuild(1);
        item->setWidth(width);
        item->setHeight(height);
        std::string solution(static_cast<size_t>(width * height), '0');
        for (int x = 0; x < width; ++x) solution[static_cast<size_t>(x)] = '1';
        item->setSequence(solution);
        items.push_back(item);
        return item;
    }
    std::unique_ptr<ModelLevel> makeLevel(int index, int width, int height) {
        auto level = std::make_unique<ModelLevel>();
        EXPECT_TRUE(level->initWithGameSelectorItem(makeItem(index, width, height)));
        return level;
    }
    // Paints the solution into the level and saves it, as the board would.
    static void solve(ModelLevel& level) {
        for (int y = 0; y < level.getHeight(); ++y) {
            for (int x = 0; x < level.getWidth(); ++x) {
                const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
                level.setUserPenColorByPoint(point, level.getEtalonPenColorByPoint(point));
            }
        }
        level.saveUserData();
    }

    static std::string imageOf(const engine::Node& node) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) return sprite->getImageName();
        return {};
    }
    // Visible sprites showing `image`, in draw order.
    std::vector<engine::Node*> spritesOf(const std::string& image) const {
        return findAll([&image](const engine::Node& n) { return imageOf(n) == image && shownOnScreen(n); });
    }
    // The button whose picture is `image`, or null.
    NodedSprite* buttonOf(const std::string& image) const {
        for (engine::Node* sprite : spritesOf(image)) {
            if (auto* button = dynamic_cast<NodedSprite*>(sprite->getParent())) return button;
        }
        return nullptr;
    }
    // Taps the centre of the button with that picture; false without one.
    bool tapImage(const std::string& image) {
        NodedSprite* button = buttonOf(image);
        if (button == nullptr) return false;
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        return true;
    }
    // Taps the centre of the first visible picture `image` (a dialog's
    // buttons are menu items, not buttons of their own); false without one.
    bool tapPicture(const std::string& image) {
        const std::vector<engine::Node*> found = spritesOf(image);
        if (found.empty()) return false;
        const engine::Size size = found.front()->getContentSize();
        tap(found.front()->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        return true;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (engine::Node* n : findAll([](const engine::Node& node) {
                 return dynamic_cast<const engine::Label*>(&node) != nullptr && shownOnScreen(node);
             })) {
            found.push_back(static_cast<engine::Label*>(n)->getString());
        }
        return found;
    }
    static bool shownOnScreen(const engine::Node& node) {
        for (const engine::Node* n = &node; n != nullptr; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }
    int plays(const std::string& sound) const {
        int count = 0;
        for (const auto& call : engine::AudioEngine::instance().recordedPlays()) {
            if (call.path.find(sound) != std::string::npos) ++count;
        }
        return count;
    }

    // The screen the running scene shows, as `Screen`; null for another.
    template <class Screen>
    Screen* running() const {
        return dynamic_cast<Screen*>(DummyScene::screenOf(director()->getRunningScene()));
    }
    // The board of `level`, shown.
    GameplayScene* openBoard(ModelLevel& level) {
        SceneManager::manager()->runSceneGameplay(&level);
        advanceFrames(1);
        return running<GameplayScene>();
    }
    // The pause pushed over the board, shown.
    GamePauseScene* pauseBoard(GameplayScene* board) {
        SceneManager::manager()->runSceneGamePause(board->getModel());
        advanceFrames(1);
        return running<GamePauseScene>();
    }

    std::shared_ptr<RecordingBridge> phone;
    std::unique_ptr<tessarine::test::TempFolder> folder;
    std::vector<std::shared_ptr<ModelGameSelectorItem>> items;
};
