// The puzzle thumbnails: a selector page builds one per puzzle item, and the
// complete screen one large picture. Every painted cell is a colour layer, so
// the cost grows with the grid; this shows how much a big puzzle adds.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/dim.h"
#include "app/dim_config.h"
#include "engine/base/ref.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/helper.h"
#include "managers/options_manager.h"
#include "models/model_level.h"
#include "nodes/puzzle_preview_node.h"
#include "tests/support/temp_folder.h"

namespace {

// About half the cells painted, in all colours.
std::string solution(int side) {
    morvane::Helper::initRandSeeds(side);
    static constexpr char kValues[] = "00001234590";
    std::string cells;
    for (int i = 0; i < side * side; ++i) cells.push_back(kValues[morvane::Helper::getRandInt(0, 10)]);
    return cells;
}

void prepare() {
    // A folder of its own for what the benchmark writes, gone when it ends.
    static const tessarine::test::TempFolder folder("bench");
    auto& files = engine::FileUtils::instance();
    files.setWritablePath(folder.path().empty() ? "/tmp" : folder.path());
    files.setAssetRoot(std::string(TESSARINE_SOURCE_DIR) + "/assets");
    files.setSearchPaths({});
    engine::SettingsStore::instance().reset();
    OptionsManager::manager()->init();
    Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640));
}

void BM_PreviewBuild(benchmark::State& state) {
    prepare();
    const int side = static_cast<int>(state.range(0));
    const bool showEtalon = state.range(1) != 0;
    ModelGameSelectorItem item;
    item.setIdx(side);
    item.setBuild(1);
    item.setWidth(side);
    item.setHeight(side);
    item.setSequence(solution(side));
    ModelLevel level;
    level.initWithGameSelectorItem(std::make_shared<ModelGameSelectorItem>(item));
    for (auto _ : state) {
        PuzzlePreviewNode* preview = PuzzlePreviewNode::create();
        preview->drawForModelLevel(&level, 4.0f, showEtalon);
        benchmark::DoNotOptimize(preview);
        // What the end of a frame does for the nodes nobody kept.
        engine::AutoreleasePool::instance().clear();
    }
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + (showEtalon ? ", solution" : ", list item"));
}
BENCHMARK(BM_PreviewBuild)->Args({10, 1})->Args({50, 1})->Args({100, 1})->Args({10, 0});

}  // namespace
