// The puzzle model's hot paths on the sizes the game ships: clue
// computation, the clue-area sizes, the completion check after every stroke,
// and the save plus load of a progress file that the gameplay screen does
// every 15 seconds.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/helper.h"
#include "managers/options_manager.h"
#include "models/model_level.h"
#include "tests/support/temp_folder.h"

namespace {

// A solution with every colour and touching runs, so the clue walk does
// real work: a seeded scatter of values 0..5 and 9.
std::string solution(int width, int height) {
    morvane::Helper::initRandSeeds(width * 1000 + height);
    static constexpr char kValues[] = "01234590";
    std::string cells;
    for (int i = 0; i < width * height; ++i) cells.push_back(kValues[morvane::Helper::getRandInt(0, 7)]);
    return cells;
}

struct Puzzle {
    ModelGameSelectorItem item;
    ModelLevel level;

    Puzzle(int width, int height) {
        item.setIdx(width * 1000 + height);
        item.setBuild(1);
        item.setWidth(width);
        item.setHeight(height);
        item.setSequence(solution(width, height));
        level.initWithGameSelectorItem(std::make_shared<ModelGameSelectorItem>(item));
    }
};

void useScratchFolder() {
    // A folder of its own for what the benchmark writes, gone when it ends.
    static const tessarine::test::TempFolder folder("bench");
    engine::FileUtils::instance().setWritablePath(folder.path().empty() ? "/tmp" : folder.path());
    engine::SettingsStore::instance().reset();
    OptionsManager::manager()->init();
}

void BM_Clues(benchmark::State& state) {
    useScratchFolder();
    const int side = static_cast<int>(state.range(0));
    Puzzle puzzle(side, side);
    for (auto _ : state) {
        size_t total = 0;
        for (int i = 0; i < side; ++i) {
            total += puzzle.level.getLCondInRow(i).size();
            total += puzzle.level.getTCondInCol(i).size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + ", all rows and columns");
}
BENCHMARK(BM_Clues)->Arg(25)->Arg(100);

void BM_MaxLengthConds(benchmark::State& state) {
    useScratchFolder();
    const int side = static_cast<int>(state.range(0));
    Puzzle puzzle(side, side);
    for (auto _ : state) {
        // A fresh model each time would measure the build; rebuilding the
        // entry clears the caches, which is what the first call pays.
        state.PauseTiming();
        ModelLevel level;
        level.initWithGameSelectorItem(std::make_shared<ModelGameSelectorItem>(puzzle.item));
        state.ResumeTiming();
        benchmark::DoNotOptimize(level.getMaxLengthLCond());
        benchmark::DoNotOptimize(level.getMaxLengthTCond());
    }
    state.SetLabel("uncached, both areas");
}
BENCHMARK(BM_MaxLengthConds)->Arg(25)->Arg(100);

void BM_IsGameComplete(benchmark::State& state) {
    useScratchFolder();
    const int side = static_cast<int>(state.range(0));
    Puzzle puzzle(side, side);
    // The worst case: a solved grid, compared to the last cell.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int value = puzzle.level.getEtalonPenColorByPoint({static_cast<float>(x), static_cast<float>(y)});
            puzzle.level.setUserPenColorByPoint({static_cast<float>(x), static_cast<float>(y)}, value == 0 ? -1 : value);
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(puzzle.level.isGameComplete());
}
BENCHMARK(BM_IsGameComplete)->Arg(25)->Arg(100);

void BM_SaveAndLoadProgress(benchmark::State& state) {
    useScratchFolder();
    Puzzle puzzle(25, 25);
    for (int i = 0; i < 40; ++i) puzzle.level.turnOffCondHelperById(2000000 + i);
    puzzle.level.incSpendTime(321.5f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(puzzle.level.saveUserData());
        benchmark::DoNotOptimize(puzzle.level.loadUserData());
    }
    state.SetLabel("25x25, 40 crossed-out clues");
}
BENCHMARK(BM_SaveAndLoadProgress);

}  // namespace
