// The gameplay screen itself at 1280 x 800, with a stroke in progress: every
// frame the finger moves one cell along the middle row, so the screen maps
// the touch, previews the row and rebuilds the ruler, then the frame is
// updated and visited. "UpdateVisit" makes the geometry without pixels;
// "Full" draws it with the software renderer, as headless runs do.

#include <string>

#include <benchmark/benchmark.h>

#include "app/dim.h"
#include "app/dim_config.h"
#include "bench/support/game_screen_setup.h"
#include "bench/support/null_frame_target.h"
#include "build_settings.h"
#include "engine/input/event_dispatcher.h"
#include "engine/nodes/atlas_key.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/audio_engine.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/helper.h"
#include "managers/options_manager.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"
#include "scenes/gameplay_scene.h"
#include "scenes/loader_scene.h"
#include "tests/support/temp_folder.h"

namespace {

// Times one unbroken stroke on a gameplay scene, with a single function serving both board sizes
// and both drawing modes. Setup half-fills a seeded puzzle, gives its scene to the shared director
// and opens a touch; each timed iteration then sends one move and steps the main loop once. The
// director is handed pointers to a frame target and a scene built on this function's locals, so
// the target is detached and the director reset before they go out of scope.
constexpr float kScreenWidth = 1280, kScreenHeight = 800;

void runGameplay(benchmark::State& state, int side, bool draw) {
    bench_support::prepareGameScreen(kScreenWidth, kScreenHeight);
    bench_support::SeededPuzzle puzzle(90000 + side, side);
    ModelLevel& level = puzzle.level;
    for (int y = 0; y < side; ++y) {
        // Starting at y % 2 gives a checkerboard: row 0 takes x = 0, 2, 4 and row 1 takes 1, 3, 5,
        // so side 25 copies 313 of its 625 cells from the solution.
        for (int x = (y % 2); x < side; x += 2) {
            const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
            level.setUserPenColorByPoint(point, level.getEtalonPenColorByPoint(point));
        }
    }
    level.saveUserData();

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto software = engine::SdlFrameTarget::createHeadless(static_cast<int>(kScreenWidth),
                                                           static_cast<int>(kScreenHeight));
    bench_support::NullFrameTarget none(engine::Size(kScreenWidth, kScreenHeight));
    engine::Scene* scene = GameplayScene::createScene(&level, false);
    // The cast is unchecked and relies on the scene's first child being the GameplayScene.
    auto* screen = static_cast<GameplayScene*>(scene->getChildren().front());
    director->runWithScene(scene);
    director->setFrameTarget(draw ? static_cast<engine::FrameTarget*>(software.get()) : &none);
    // These frames run before timing starts, keeping one-off first-frame work out of the result.
    for (int i = 0; i < 3; ++i) director->mainLoop(1.0f / 60.0f);

    const int row = side / 2;
    auto cellOnScreen = [screen, row](int x) {
        return screen->getBoardLayer()->convertToWorldSpace(
            screen->mapPoint_grip2layer(engine::Vec2(static_cast<float>(x), static_cast<float>(row))));
    };
    engine::EventDispatcher* input = director->getEventDispatcher();
    input->dispatchTouchBegan(0, cellOnScreen(0));
    int step = 0;
    for (auto _ : state) {
        // There and back along the row, one cell a frame.
        const int span = side - 1;
        // For side 25, span is 24 and the cycle 48 frames: phase 24 reaches cell 24, phase 25
        // turns back to 23, phase 47 gives 1, then 0 again. The side must be at least 2, or the
        // modulo divides by zero.
        const int phase = step++ % (2 * span);
        input->dispatchTouchMoved(0, cellOnScreen(phase <= span ? phase : 2 * span - phase));
        director->mainLoop(1.0f / 60.0f);
    }
    input->dispatchTouchCancelled(0);
    // Only the software target receives frames in this mode, and the count covers just its last
    // one.
    if (draw) state.counters["batches"] = software->lastFrameBatchCount();
    director->setFrameTarget(nullptr);
    director->reset();
}

// GAMEPLAY_BENCH(25, Full, true) defines and registers BM_Gameplay25x25_Stroke_Full; the caller
// supplies the final semicolon.
#define GAMEPLAY_BENCH(side, mode, draw)                                                                     \
    void BM_Gameplay##side##x##side##_Stroke_##mode(benchmark::State& state) { runGameplay(state, side, draw); } \
    BENCHMARK(BM_Gameplay##side##x##side##_Stroke_##mode)                                                    \
        ->Unit(benchmark::kMicrosecond)                                                                       \
        ->Repetitions(3)                                                                                      \
        ->ReportAggregatesOnly(true)

GAMEPLAY_BENCH(25, UpdateVisit, false);
GAMEPLAY_BENCH(25, Full, true);
GAMEPLAY_BENCH(50, UpdateVisit, false);
GAMEPLAY_BENCH(50, Full, true);

}  // namespace
