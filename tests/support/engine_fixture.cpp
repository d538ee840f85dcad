/*
 * Drives the engine's director by hand for tests. Scenes go in through show(), time passes through
 * advanceFrames(), and touches go straight to the director's event dispatcher. The node searches
 * look at whatever scene is running at the moment of the call. All state lives in the shared
 * director, which is why it is reset both before and after each test.
 */
#include "tests/support/engine_fixture.h"

#include <cmath>

#include "engine/input/event_dispatcher.h"

namespace tessarine::test {

void EngineFixture::SetUp() {
    director()->reset();
    setVisibleSize(engine::Size(1280, 800));
}

void EngineFixture::TearDown() { director()->reset(); }

void EngineFixture::setVisibleSize(const engine::Size& size) { director()->setVisibleSize(size); }

engine::Scene* EngineFixture::show(engine::Scene* scene) {
    // The first scene starts without a frame passing; a replacement costs one frame, which a test
    // that counts time must allow for.
    if (director()->getRunningScene() == nullptr) {
        director()->runWithScene(scene);
    } else {
        director()->replaceScene(scene);
        advanceFrames(1);
    }
    return scene;
}

engine::Scene* EngineFixture::showEmptyScene() { return show(engine::Scene::create()); }

void EngineFixture::advance(float seconds) {
    // 0.5 s gives 30 frames, while 0.005 s is 0.3 of a frame and rounds to none.
    advanceFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

void EngineFixture::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
}

void EngineFixture::press(const engine::Vec2& world) {
    director()->getEventDispatcher()->dispatchTouchBegan(0, world);
}

void EngineFixture::move(const engine::Vec2& world) {
    director()->getEventDispatcher()->dispatchTouchMoved(0, world);
}

void EngineFixture::release(const engine::Vec2& world) {
    director()->getEventDispatcher()->dispatchTouchEnded(0, world);
}

// No frame runs between press and release, so a tap takes no game time.
void EngineFixture::tap(const engine::Vec2& world) {
    press(world);
    release(world);
}

void EngineFixture::drag(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    press(from);
    // Zero or negative steps count as one, which also keeps the division below from dividing by
    // zero.
    const int n = steps > 0 ? steps : 1;
    for (int i = 1; i <= n; ++i) {
        // With 8 steps t runs from 1/8 to 1, so the last move already lands on `to`, and one more
        // frame passes before the release there.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        move(from + (to - from) * t);
        advanceFrames(1);
    }
    release(to);
}

engine::Node* EngineFixture::findByTag(int tag) const {
    const auto found = findAll([tag](const engine::Node& n) { return n.getTag() == tag; });
    // Null when no node matches or no scene is running.
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::Node*> EngineFixture::findAll(const std::function<bool(const engine::Node&)>& predicate) const {
    std::vector<engine::Node*> result;
    engine::Scene* scene = director()->getRunningScene();
    if (scene == nullptr) return result;
    std::vector<engine::Node*> order;
    scene->collectInDrawOrder(order);
    for (engine::Node* n : order) {
        if (predicate(*n)) result.push_back(n);
    }
    return result;
}

}  // namespace tessarine::test
