// The cost of one frame of a busy screen: 2,000 sprites and 300 labels,
// headless at 1280 x 800, with drawing and with the tree visited but no
// pixels drawn. The game's own board is measured in board_frame_bench.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "bench/support/null_frame_target.h"

namespace {

// An absolute path, so the 300 labels need this font installed at that place on the machine that
// runs the benchmark.
constexpr const char* kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// Builds a 32 x 32 RGBA texture of 8-pixel squares, opaque throughout, so the scene needs no image
// file.
engine::Texture* checkerTexture() {
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (int i = 0; i < 32 * 32; ++i) {
        // Column and row are each divided into squares, and an even sum is dark: pixel 40 is
        // column 8, row 1, so 1 + 0 is odd and it is light.
        const bool dark = ((i % 32) / 8 + (i / 32) / 8) % 2 == 0;
        pixels[i * 4 + 0] = dark ? 40 : 220;
        pixels[i * 4 + 1] = dark ? 80 : 200;
        pixels[i * 4 + 2] = dark ? 160 : 120;
        pixels[i * 4 + 3] = 255;
    }
    return engine::Texture::createWithPixels(32, 32, pixels.data());
}

// 2,000 sprites that turn (or move, upright) every frame and 300 labels over
// a background. Turned sprites take the renderer's triangle path, upright
// ones its blits.
engine::Scene* busyScene(bool turning) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(240, 240, 240, 255)));
    engine::Texture* texture = checkerTexture();
    auto sprites = std::make_shared<std::vector<engine::Sprite*>>();
    for (int i = 0; i < 2000; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        // The multipliers scatter the sprites the same way on every run: sprite 100 lands at
        // (1140, 500). The pair of positions repeats only after 6,400 steps, so no two of the
        // 2,000 start at the same spot.
        sprite->setPosition(static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 800));
        if (turning) sprite->setRotation(static_cast<float>(i % 90));
        scene->addChild(sprite);
        sprites->push_back(sprite);
    }
    for (int i = 0; i < 300; ++i) {
        // Each label gets a different text, from "0" to "2093".
        engine::Label* label = engine::Label::createWithTTF(std::to_string(i * 7), kFont, 22);
        label->setPosition(static_cast<float>((i * 97) % 1280), static_cast<float>((i * 41) % 800));
        label->setColor(engine::Color3B(0, 0, 0));
        scene->addChild(label, 1);
    }
    // The callback shares ownership of the list, which therefore outlives this function. The
    // sprites in it are plain pointers, so none may be removed from the scene while the callback
    // can still run.
    scene->schedule(
        [sprites, turning](float dt) {
            for (engine::Sprite* s : *sprites) {
                if (turning) {
                    s->setRotation(s->getRotation() + 90.0f * dt);
                } else {
                    // At a dt of 1/60 a sprite moves one unit a frame; once at 1280 or beyond it
                    // restarts from 0 on the next step.
                    s->setPositionX(s->getPositionX() >= 1280.0f ? 0.0f : s->getPositionX() + 60.0f * dt);
                }
            }
        },
        "move");
    return scene;
}

engine::Scene* turningScene() { return busyScene(true); }
engine::Scene* uprightScene() { return busyScene(false); }

class FrameBench {
public:
    // The scene is built after the reset and the size change, so that neither disturbs it. The
    // first frame goes to the drawing target even for cases that later switch drawing off.
    explicit FrameBench(engine::Scene* (*build)()) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setVisibleSize(engine::Size(1280, 800));
        target_ = engine::SdlFrameTarget::createHeadless(1280, 800);
        nullTarget_ = std::make_unique<bench_support::NullFrameTarget>(engine::Size(1280, 800));
        director->runWithScene(build());
        director->setFrameTarget(target_.get());
        director->mainLoop(1.0f / 60.0f);  // label textures are made on the first draw
    }
    // The director holds only a raw pointer to a target, so it must let go here, before the
    // members that own both targets are destroyed.
    ~FrameBench() {
        engine::Director::getInstance()->setFrameTarget(nullptr);
        engine::Director::getInstance()->reset();
    }
    void drawing(bool on) {
        engine::Director::getInstance()->setFrameTarget(on ? static_cast<engine::FrameTarget*>(target_.get())
                                                           : nullTarget_.get());
    }
    // Read from the drawing target alone; with drawing off it would still describe the last frame
    // that target drew.
    int batches() const { return target_->lastFrameBatchCount(); }

private:
    std::unique_ptr<engine::SdlFrameTarget> target_;
    std::unique_ptr<bench_support::NullFrameTarget> nullTarget_;
};

// The scene and its first frame are made before the timed loop, and the fixed time step keeps the
// motion independent of the machine's speed.
void runFrames(benchmark::State& state, engine::Scene* (*build)(), bool draw) {
    FrameBench bench(build);
    bench.drawing(draw);
    for (auto _ : state) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    if (draw) state.counters["batches"] = bench.batches();
}

void BM_BusyFrame_Draw(benchmark::State& state) { runFrames(state, turningScene, true); }
void BM_BusyFrame_NoDraw(benchmark::State& state) { runFrames(state, turningScene, false); }
void BM_BusyUprightFrame_Draw(benchmark::State& state) { runFrames(state, uprightScene, true); }

BENCHMARK(BM_BusyFrame_Draw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyFrame_NoDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyUprightFrame_Draw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
