// The catalogue as the player walks it, at 1280 x 800 with the software
// renderer: opening the largest shipped list (the text parsed, the cache
// filled, the selector's first page built and its first frame drawn), and
// the frames of a full page of eight 30 x 30 puzzles, each thumbnail showing
// a progress with about half its cells painted. With
// TESSARINE_BENCH_CAPTURE=FOLDER the last frame of each case is saved there.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/dim.h"
#include "app/dim_config.h"
#include "app/game_objects.h"
#include "bench/support/game_screen_setup.h"
#include "build_settings.h"
#include "engine/base/ref.h"
#include "engine/nodes/atlas_key.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_utils.h"
#include "engine/services/json.h"
#include "lib/helper.h"
#include "managers/catalogue_parser.h"
#include "managers/puzzle_cache_manager.h"
#include "models/model_game_selector_cfg.h"
#include "models/model_level.h"
#include "scenes/game_selector_scene.h"
#include "scenes/loader_scene.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kScreenWidth = 1280, kScreenHeight = 800;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLargestList = "online-grand-tour";

// The board benchmarks' screen set-up, then every process-wide object the
// catalogue screens reach, as the launch makes them.
void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    bench_support::prepareGameScreen(kScreenWidth, kScreenHeight);
    GameObjects::createAll();
}

std::string readText(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void capture(engine::SdlFrameTarget& target, const std::string& name) {
    if (const char* folder = std::getenv("TESSARINE_BENCH_CAPTURE")) {
        target.captureToPng(std::string(folder) + "/" + name + ".png");
    }
}

// A fresh path each time: the cache keeps what it parsed for the process,
// and a cached list would be drawn without its parse.
std::string freshPath() {
    static int made = 0;
    return std::string(kLargestList) + "-bench-" + std::to_string(++made);
}

void BM_OpenLargestList(benchmark::State& state) {
    prepare();
    const std::string text = readText(std::string(TESSARINE_SOURCE_DIR) + "/server-data/local-db-" + kLargestList + ".json");
    if (text.empty()) {
        state.SkipWithError("the largest list is missing");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto software = engine::SdlFrameTarget::createHeadless(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    director->setFrameTarget(software.get());
    director->runWithScene(engine::Scene::create());
    director->mainLoop(kFrame);
    size_t entries = 0;
    for (auto _ : state) {
        const std::string path = freshPath();
        const std::shared_ptr<engine::JsonDocument> json = engine::JsonDocument::parse(text);
        parseCatalogueDocument(kServerSideDataResponseStateSuccess, json.get(), path);
        entries = PuzzleCacheManager::manager()->getDataListItems(path).size();
        director->replaceScene(GameSelectorScene::createScene(path, 0));
        director->mainLoop(kFrame);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    capture(*software, "catalogue-largest-list");
    director->setFrameTarget(nullptr);
    director->reset();
}
// Every iteration keeps its list for the process, as the game does; a fixed
// number of them keeps the memory in bounds.
BENCHMARK(BM_OpenLargestList)->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true);

// Eight 30 x 30 puzzles with their progress saved, half the cells painted.
std::string pageOfBigPuzzles() {
    static std::string path;
    if (!path.empty()) return path;
    path = "bench-page-30x30";
    morvane::Helper::initRandSeeds(30);
    static constexpr char kValues[] = "0012345900";
    auto cfg = std::make_shared<ModelGameSelectorCfg>();
    cfg->setType(kGameSelectorTypePuzzles);
    cfg->setTitleEn("Thirty by thirty");
    std::vector<std::shared_ptr<ModelGameSelectorItem>> items;
    for (int i = 0; i < 8; ++i) {
        auto item = std::make_shared<ModelGameSelectorItem>();
        item->setIdx(70000 + i);
        item->setBuild(1);
        item->setWidth(30);
        item->setHeight(30);
        std::string cells;
        for (int c = 0; c < 900; ++c) cells.push_back(kValues[morvane::Helper::getRandInt(0, 9)]);
        item->setSequence(cells);
        ModelLevel level;
        if (level.initWithGameSelectorItem(item)) {
            for (int c = 0; c < 900; c += 2) {
                const engine::Vec2 point(static_cast<float>(c % 30), static_cast<float>(c / 30));
                level.setUserPenColorByPoint(point, level.getEtalonPenColorByPoint(point));
            }
            level.saveUserData();
        }
        items.push_back(item);
    }
    PuzzleCacheManager::manager()->setData(path, cfg, items);
    return path;
}

void BM_SelectorPage30x30(benchmark::State& state) {
    prepare();
    const bool buildEachTime = state.range(0) != 0;
    const std::string path = pageOfBigPuzzles();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto software = engine::SdlFrameTarget::createHeadless(static_cast<int>(kScreenWidth), static_cast<int>(kScreenHeight));
    director->setFrameTarget(software.get());
    director->runWithScene(GameSelectorScene::createScene(path, 0));
    for (int i = 0; i < 3; ++i) director->mainLoop(kFrame);
    std::vector<engine::Node*> tree;
    director->getRunningScene()->collectInDrawOrder(tree);
    for (auto _ : state) {
        if (buildEachTime) director->replaceScene(GameSelectorScene::createScene(path, 0));
        director->mainLoop(kFrame);
    }
    state.counters["nodes"] = static_cast<double>(tree.size());
    state.SetLabel(buildEachTime ? "page built and drawn" : "page drawn");
    capture(*software, buildEachTime ? "catalogue-page-30x30-built" : "catalogue-page-30x30");
    director->setFrameTarget(nullptr);
    director->reset();
}
BENCHMARK(BM_SelectorPage30x30)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
