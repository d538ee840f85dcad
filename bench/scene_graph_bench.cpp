// The cost of one frame's update on a busy screen: 2,000 nodes each running
// an action, 300 timers, no drawing.

#include <benchmark/benchmark.h>

#include "engine/actions/action_interval.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

// Fills one flat scene with endlessly animated nodes, gives the first few a repeating timer as
// well, and times main-loop steps of a fixed 1/60 second. The timers write to a local counter by
// reference, so the closing director reset has to come before this function returns.
void BM_FrameUpdate(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    const int nodes = static_cast<int>(state.range(0));
    const int timers = static_cast<int>(state.range(1));
    int fired = 0;
    for (int i = 0; i < nodes; ++i) {
        engine::Node* n = engine::Node::create();
        n->setPosition(static_cast<float>(i % 64) * 20.0f, static_cast<float>(i / 64) * 20.0f);
        scene->addChild(n, i % 7);
        // One cycle lasts 1.25 seconds and its two moves cancel out, so nodes don't drift however
        // many iterations run.
        n->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5f, {10, 0}), engine::RotateBy::create(0.25f, 90), engine::MoveBy::create(0.5f, {-10, 0}))));
        // Intervals cycle from 0.1 to 0.5 seconds, spreading the firings over different frames.
        if (i < timers) n->schedule([&fired](float) { ++fired; }, 0.1f * static_cast<float>(1 + i % 5), "tick");
    }
    director->mainLoop(1.0f / 60.0f);  // drains the creation pool
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * nodes);
    director->reset();
}

}  // namespace

BENCHMARK(BM_FrameUpdate)->Args({2000, 300})->Unit(benchmark::kMicrosecond);
