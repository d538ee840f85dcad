#pragma once

// A gameplay screen on a running scene, with the real assets and atlas at
// the 960 x 640 metrics (one design unit is one pixel), a fresh writable
// folder, empty settings and silent sounds that are recorded. Touches are
// given as cell points or board points and turned into world points through
// the board layer, so they land where a finger would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dim.h"
#include "app/dim_config.h"
#include "build_settings.h"
#include "engine/nodes/atlas_key.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/scene/scene.h"
#include "engine/services/audio_engine.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/drive.h"
#include "managers/options_manager.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"
#include "nodes/grid_cell_node.h"
#include "nodes/noded_sprite.h"
#include "scenes/gameplay_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recording_bridge.h"
#include "tests/support/temp_folder.h"

class GameplayFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setVisibleSize(engine::Size(960, 640));
        folder_ = std::make_unique<tessarine::test::TempFolder>("gameplay");
        ASSERT_FALSE(folder_->path().empty());
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        engine::SettingsStore::instance().reset();
        engine::Device::setLanguageOverride("en");
        morvane::Drive::shared()->init();
        OptionsManager::manager()->init();
        ASSERT_TRUE(Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640)));
        files.setSearchPaths(Dim::getSearchPaths());
        engine::setAtlasContentKey(build_settings::kAtlasKey[0], build_settings::kAtlasKey[1],
                                   build_settings::kAtlasKey[2], build_settings::kAtlasKey[3]);
        if (!engine::SpriteFrameCache::instance().getSpriteFrameByName("tools/tool-undo.png")) {
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.main.plist", "atlas.main.pvr.ccz");
        }
        bridge_ = std::make_shared<RecordingBridge>();
        engine::PlatformBridge::install(bridge_);
        engine::AudioEngine::instance().useSilentBackend();
        engine::AudioEngine::instance().clearRecord();
        GameplayScene::saveAccumulator() = 0.0f;
    }

    void TearDown() override {
        EngineFixture::TearDown();
        levels_.clear();
        engine::PlatformBridge::install(nullptr);
        engine::Device::clearLanguageOverride();
        engine::SettingsStore::instance().reset();
        morvane::Drive::shared()->init();
        folder_.reset();
    }

    // A catalogue entry, held by the fixture too.
    std::shared_ptr<ModelGameSelectorItem> makeItem(int width, int height, const std::string& solution, int idx = 7) {
        auto item = std::make_shared<ModelGameSelectorItem>();
        item->setIdx(idx);
        item->setBuild(1);
        item->setWidth(width);
        item->setHeight(height);
        item->setSequence(solution);
        items_.push_back(item);
        return item;
    }

    // Opens the board of a new puzzle (or of `item` again) and shows it.
    GameplayScene* open(const std::shared_ptr<ModelGameSelectorItem>& item) {
        auto level = std::make_unique<ModelLevel>();
        EXPECT_TRUE(level->initWithGameSelectorItem(item));
        engine::Scene* scene = GameplayScene::createScene(level.get(), false);
        levels_.push_back(std::move(level));
        if (scene == nullptr) return nullptr;
        show(scene);
        return dynamic_cast<GameplayScene*>(scene->getChildren().front());
    }
    GameplayScene* open(int width, int height, const std::string& solution) {
        return open(makeItem(width, height, solution));
    }

    // Where a cell's centre is on the screen.
    static engine::Vec2 cellWorld(const GameplayScene* screen, float x, float y) {
        return screen->getBoardLayer()->convertToWorldSpace(screen->mapPoint_grip2layer(engine::Vec2(x, y)));
    }
    static engine::Vec2 boardWorld(const GameplayScene* screen, const engine::Vec2& boardPoint) {
        return screen->getBoardLayer()->convertToWorldSpace(boardPoint);
    }

    void tapCell(const GameplayScene* screen, float x, float y) { tap(cellWorld(screen, x, y)); }
    // Press on the first cell, one move per listed cell, release on the last.
    void stroke(const GameplayScene* screen, const std::vector<engine::Vec2>& cells) {
        press(cellWorld(screen, cells.front().x, cells.front().y));
        for (size_t i = 1; i < cells.size(); ++i) move(cellWorld(screen, cells[i].x, cells[i].y));
        release(cellWorld(screen, cells.back().x, cells.back().y));
    }

    static int cellValue(const GameplayScene* screen, float x, float y) {
        return screen->getModel()->getUserPenColorByPoint(engine::Vec2(x, y));
    }
    static int shownValue(const GameplayScene* screen, float x, float y) {
        const GridCellNode* cell = screen->getCellNode(engine::Vec2(x, y));
        return cell ? cell->getPenColor() : kDrawToolNone;
    }
    // The user grid as a string, "?" for undecided cells.
    static std::string grid(const GameplayScene* screen) { return screen->getModel()->getUserSequence(); }

    // A 10 x 10 picture: a frame of colour 1 around blank cells.
    static std::string framedPicture() {
        std::string s;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) s += (x == 0 || y == 0 || x == 9 || y == 9) ? '1' : '0';
        }
        return s;
    }

    // The tips shown as system notices, in order.
    std::vector<std::string> tips() const {
        std::vector<std::string> shown;
        for (const auto& call : bridge_->callsOf("showMessage")) shown.push_back(call.args.at(0));
        return shown;
    }

    static int playsOf(const std::string& sound) {
        int count = 0;
        for (const auto& call : engine::AudioEngine::instance().recordedPlays()) {
            if (call.path.find(sound) != std::string::npos) ++count;
        }
        return count;
    }

    std::shared_ptr<RecordingBridge> bridge_;

private:
    std::unique_ptr<tessarine::test::TempFolder> folder_;
    std::vector<std::shared_ptr<ModelGameSelectorItem>> items_;
    std::vector<std::unique_ptr<ModelLevel>> levels_;
};
