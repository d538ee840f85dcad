/*
 * Drives the director through scene changes, its frame loop, a stopped animation and a reset, and
 * compares what happened with exact expected sequences. Traced scenes and nodes append to one
 * shared event log, which take() empties so that each check sees only its own events. After the
 * first scene, a requested change is recorded at once but reaches the stage in the next frame, so
 * the tests ask, call advanceFrames and then read the log. The frame clock is tested without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/action_instant.h"
#include "engine/base/main_thread_queue.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_clock.h"
#include "tests/engine/scene/test_nodes.h"
#include "tests/support/engine_fixture.h"

using coretest::eventLog;
using coretest::TracedNode;
using coretest::TracedScene;
using Log = std::vector<std::string>;

namespace {

class DirectorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The log is shared between tests, so entries left by an earlier one have to go before the
        // first check.
        eventLog().clear();
    }
    // The log since the last call.
    Log take() {
        Log out;
        out.swap(eventLog());
        return out;
    }
};

// Drawing goes to a null context, while the begin and end marks join the same log as the scene
// events, so their relative order can be checked.
class RecordingTarget : public engine::FrameTarget {
public:
    engine::Size pixelSize() const override { return {1280, 800}; }
    engine::RenderContext& beginFrame(const engine::Color4B& clear) override {
        eventLog().push_back("begin frame");
        lastClear = clear;
        return context;
    }
    void endFrame() override { eventLog().push_back("end frame"); }

    coretest::NullContext context;
    engine::Color4B lastClear;
};

}  // namespace

TEST_F(DirectorTest, FirstSceneStartsAtOnceLaterChangesWaitForTheFrame) {
    auto* a = TracedScene::create("A");
    director()->runWithScene(a);
    EXPECT_EQ(take(), (Log{"enter A"}));
    EXPECT_EQ(director()->getRunningScene(), a);

    auto* b = TracedScene::create("B");
    director()->replaceScene(b);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(director()->getNextScene(), b);
    EXPECT_TRUE(director()->hasPendingSceneChange());
    advanceFrames(1);
    EXPECT_EQ(take(), (Log{"exit A", "cleanup A", "enter B", "destroy A"}));
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(DirectorTest, PushCoversPopUncovers) {
    director()->runWithScene(TracedScene::create("A"));
    director()->pushScene(TracedScene::create("B"));
    advanceFrames(1);
    director()->pushScene(TracedScene::create("C"));
    advanceFrames(1);
    // There is no cleanup entry here: a covered scene only exits, so it can enter again once
    // uncovered.
    EXPECT_EQ(take(), (Log{"enter A", "exit A", "enter B", "exit B", "enter C"}));
    EXPECT_EQ(director()->getSceneStackDepth(), 3u);

    director()->popScene();
    advanceFrames(1);
    // The pool let go of C in an earlier frame, yet C is destroyed after B enters: the director
    // holds a leaving scene until the switch is done.
    EXPECT_EQ(take(), (Log{"exit C", "cleanup C", "enter B", "destroy C"}));

    director()->pushScene(TracedScene::create("D"));
    advanceFrames(1);
    take();
    director()->popToRootScene();
    advanceFrames(1);
    // B was already off stage under D: it is only cleaned up.
    EXPECT_EQ(take(), (Log{"exit D", "cleanup D", "cleanup B", "enter A", "destroy D", "destroy B"}));
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_EQ(director()->getRunningScene()->getName(), "A");
}

TEST_F(DirectorTest, TopLevelChangeDiscardsPushedScenes) {
    // What the game does for its main screens: pop to the root, replace it.
    director()->runWithScene(TracedScene::create("Gameplay"));
    director()->pushScene(TracedScene::create("Pause"));
    advanceFrames(1);
    take();
    // Both requests come before one frame, so only their net result reaches the stage. Gameplay is
    // replaced before it could enter again, which is why it is cleaned up without a second enter
    // or exit.
    director()->popToRootScene();
    director()->replaceScene(TracedScene::create("Menu"));
    advanceFrames(1);
    EXPECT_EQ(take(), (Log{"exit Pause", "cleanup Pause", "cleanup Gameplay", "enter Menu", "destroy Pause",
                           "destroy Gameplay"}));
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

// B never reached the stage, so it gets no exit, but it is still cleaned up. A stays on stage
// throughout, with no exit and enter pair.
TEST_F(DirectorTest, PushAndPopInOneFrameLeaveTheSceneUndisturbed) {
    director()->runWithScene(TracedScene::create("A"));
    take();
    director()->pushScene(TracedScene::create("B"));
    director()->popScene();
    advanceFrames(1);
    EXPECT_EQ(take(), (Log{"cleanup B", "destroy B"}));
    EXPECT_TRUE(director()->getRunningScene()->isRunning());
}

TEST_F(DirectorTest, PoppingTheLastSceneAsksToEnd) {
    director()->runWithScene(TracedScene::create("A"));
    EXPECT_FALSE(director()->isEnding());
    // The last scene stays on the stack: the pop raises the ending flag at once, without waiting
    // for a frame.
    director()->popScene();
    EXPECT_TRUE(director()->isEnding());
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    director()->pushScene(nullptr);
    director()->replaceScene(nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(DirectorTest, FrameLoopRunsItsStepsInOrder) {
    RecordingTarget target;
    director()->setFrameTarget(&target);
    director()->setClearColor({1, 2, 3, 255});
    auto* a = TracedScene::create("A");
    director()->runWithScene(a);
    auto* drawn = TracedNode::create("node");
    a->addChild(drawn);
    a->scheduleOnce([](float) { eventLog().push_back("timer"); }, 0, "t");
    a->runAction(engine::CallFunc::create([] { eventLog().push_back("action"); }));
    engine::MainThreadQueue::instance().post([] { eventLog().push_back("queued"); });
    // Asked for before the frame starts, but A's timer and action still run in it, since the
    // change is applied after them and before drawing.
    director()->replaceScene(TracedScene::create("B"));
    take();
    advanceFrames(1);
    // (Traced nodes log after the base call, so children come first; A was
    // still in this frame's autorelease pool, which drains last.)
    EXPECT_EQ(take(), (Log{"queued", "timer", "action", "exit node", "exit A", "cleanup node", "cleanup A", "enter B",
                           "begin frame", "end frame", "destroy A"}));
    EXPECT_EQ(target.lastClear, engine::Color4B(1, 2, 3, 255));
    EXPECT_EQ(director()->getTotalFrames(), 1u);

    // The new scene's nodes are what gets drawn now.
    director()->getRunningScene()->addChild(TracedNode::create("b-node"));
    EXPECT_TRUE(director()->drawScene());
    EXPECT_EQ(take(), (Log{"enter b-node", "begin frame", "draw b-node", "end frame"}));
}

TEST_F(DirectorTest, StoppedAnimationOnlyServesTheQueueAndThePool) {
    auto* a = TracedScene::create("A");
    director()->runWithScene(a);
    int ticks = 0;
    a->schedule([&ticks](float) { ++ticks; }, "t");
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimationRunning());
    bool served = false;
    engine::MainThreadQueue::instance().post([&served] { served = true; });
    // Nothing but the autorelease pool owns this node, so the weak reference expires only if the
    // pool drains while the animation is stopped.
    engine::WeakRef<engine::Node> pooled(engine::Node::create());
    director()->replaceScene(TracedScene::create("B"));
    advanceFrames(5);
    EXPECT_TRUE(served);
    EXPECT_TRUE(pooled.expired());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(director()->getTotalFrames(), 0u);

    director()->startAnimation();
    advanceFrames(1);
    // Timers run before the scene change, so A gets one tick in the very frame that takes it off
    // stage.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "B");
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
    const int before = coretest::liveNodes();
    director()->runWithScene(TracedScene::create("A"));
    director()->pushScene(TracedScene::create("B"));
    advanceFrames(1);
    director()->pushScene(TracedScene::create("C"));  // still pending
    // Made after the last frame, so the pool still refers to this node and to C when reset() is
    // called. The live count below can match only if reset drains the pool as well.
    director()->getRunningScene()->addChild(TracedNode::create("n"));
    take();
    director()->reset();
    EXPECT_EQ(coretest::liveNodes(), before);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneStackDepth(), 0u);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    // B is on stage and exits, child first. A was covered and C never entered, so both get a
    // cleanup without an exit, and the cleanups finish before the first scene is destroyed.
    EXPECT_EQ(take(), (Log{"exit n", "exit B", "cleanup n", "cleanup B", "cleanup A", "cleanup C", "destroy A",
                           "destroy B", "destroy C"}));
}

TEST(FrameClock, VirtualFramesAreExactRealOnesClamped) {
    engine::FrameClock virtualClock;
    float total = 0;
    for (int i = 0; i < 60; ++i) {
        const float dt = virtualClock.tick();
        EXPECT_EQ(dt, 1.0f / 60.0f);
        total += dt;
    }
    // A sixtieth has no exact float form, so sixty additions gather rounding error and the sum
    // needs a tolerance, while each single step is compared exactly.
    EXPECT_NEAR(total, 1.0f, 1e-5);
    EXPECT_EQ(engine::FrameClock(engine::FrameClock::Mode::Virtual, 0.5f).tick(), 0.5f);

    engine::FrameClock realClock(engine::FrameClock::Mode::Real);
    const float dt = realClock.tick();
    // Real elapsed time differs from run to run, so only its bounds can be checked; the upper one
    // keeps a long stall from producing a huge step.
    EXPECT_GE(dt, 0.0f);
    EXPECT_LE(dt, engine::FrameClock::kMaxRealStep);
}

TEST_F(DirectorTest, ASceneCoveredByAPushIsReplacedWithoutEnteringTheNewOne) {
    director()->runWithScene(TracedScene::create("A"));
    director()->pushScene(TracedScene::create("B"));
    advanceFrames(1);
    take();
    auto* fresh = TracedScene::create("A2");
    // Index 0 is the bottom of the stack. The stack shows the new scene at once, but it enters
    // only when B is popped.
    director()->replaceSceneAt(0, fresh);
    EXPECT_EQ(director()->getSceneStack().front(), fresh);
    advanceFrames(1);
    // The covered scene already left when it was covered; only its cleanup is due.
    EXPECT_EQ(take(), (Log{"cleanup A", "destroy A"}));
    director()->popScene();
    advanceFrames(1);
    EXPECT_EQ(take(), (Log{"exit B", "cleanup B", "enter A2", "destroy B"}));
    EXPECT_EQ(director()->getRunningScene(), fresh);
}

TEST_F(DirectorTest, ReplacingTheTopSceneInPlaceIsAReplace) {
    director()->runWithScene(TracedScene::create("A"));
    take();
    director()->replaceSceneAt(0, TracedScene::create("B"));
    advanceFrames(1);
    EXPECT_EQ(take(), (Log{"exit A", "cleanup A", "enter B", "destroy A"}));
    // Nothing happens for a place the stack does not have.
    director()->replaceSceneAt(1, TracedScene::create("C"));
    advanceFrames(1);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    // C was never taken onto the stack, so it gets no cleanup and dies when the frame drains the
    // pool.
    EXPECT_EQ(take(), (Log{"destroy C"}));
}
