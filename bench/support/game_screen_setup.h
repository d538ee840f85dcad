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

}  // namespace bench_support
