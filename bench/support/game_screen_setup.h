#pragma once

// What the board benchmarks need before they can build a game screen: a
// writable folder of their own, the real assets at the screen's metrics,
// empty settings, silent sounds and the main atlas, as the loader leaves
// them; and the seeded picture they play on.

#include <string>

#include "app/dim.h"
#include "app/dim_config.h"
#include "build_settings.h"
#include "engine/nodes/atlas_key.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/scene/director.h"
#include "engine/services/audio_engine.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/helper.h"
#include "managers/options_manager.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"
#include "scenes/loader_scene.h"
#include "tests/support/temp_folder.h"

namespace bench_support {

// Once per process; later calls do nothing.
inline void prepareGameScreen(float width, float height) {
    static bool done = false;
    if (done) return;
    done = true;
    static const tessarine::test::TempFolder folder("bench");
    auto& files = engine::FileUtils::instance();
    files.setWritablePath(folder.path().empty() ? "/tmp" : folder.path());
    files.setAssetRoot(std::string(TESSARINE_SOURCE_DIR) + "/assets");
    engine::SettingsStore::instance().reset();
    OptionsManager::manager()->init();
    engine::AudioEngine::instance().useSilentBackend();
    engine::Director::getInstance()->setVisibleSize(engine::Size(width, height));
    Dim::init(DimConfig::launchConfigs(), engine::Size(width, height));
    files.setSearchPaths(Dim::getSearchPaths());
    engine::setAtlasContentKey(build_settings::kAtlasKey[0], build_settings::kAtlasKey[1],
                               build_settings::kAtlasKey[2], build_settings::kAtlasKey[3]);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(LoaderScene::kMainAtlasFrames,
                                                                 LoaderScene::kMainAtlasTexture);
}

// A seeded picture in two colours with blank cells, about half painted.
inline std::string seededPicture(int side) {
    morvane::Helper::initRandSeeds(side);
    static constexpr char kValues[] = "0012";
    std::string cells;
    for (int i = 0; i < side * side; ++i) cells.push_back(kValues[morvane::Helper::getRandInt(0, 3)]);
    return cells;
}

// A square puzzle on the seeded picture, as a pack would hand it to the
// board. The entry must outlive the level, which keeps a pointer to it.
struct SeededPuzzle {
    ModelGameSelectorItem item;
    ModelLevel level;

    SeededPuzzle(int idx, int side) {
        item.setIdx(idx);
        item.setBuild(1);
        item.setWidth(side);
        item.setHeight(side);
        item.setSequence(seededPicture(side));
        level.initWithGameSelectorItem(std::make_shared<ModelGameSelectorItem>(item));
    }
};

}  // namespace bench_support
