/*
 * Checks when scheduled callbacks run, what time they are given, and how they react to being
 * replaced, removed or paused. The fixture puts an empty node on a running scene, because timers
 * advance only for nodes on stage. Tests schedule lambdas that raise local counters, step whole
 * frames of a sixtieth of a second and compare the counts or the frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scheduler.h"
#include "tests/support/engine_fixture.h"

using engine::Node;

namespace {

class SchedulerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = showEmptyScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    // The frame numbers (1-based, counted from now) at which `runs` grew.
    std::vector<int> framesOfRuns(const int& runs, int frames) {
        std::vector<int> at;
        int seen = runs;
        for (int f = 1; f <= frames; ++f) {
            advanceFrames(1);
            for (; seen < runs; ++seen) at.push_back(f);
        }
        return at;
    }

    engine::Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

struct TimingCase {
    const char* what;
    float interval;
    // Counts the runs after the first, so 2 gives three runs in all.
    unsigned repeat;
    // When set, it takes the place of the first interval: a delay of 1 s with an interval of 0.25
    // s runs at frames 60 and 75.
    float delay;
    int frames;
    std::vector<int> expected;
};

}  // namespace

TEST_F(SchedulerTest, FiresOnTheRightFrames) {
    const TimingCase cases[] = {
        {"half a second on the 60 Hz clock, no drift", 0.5f, Node::kRepeatForever, 0, 120, {30, 60, 90, 120}},
        {"repeat 2 means three runs", 0.1f, 2, 0, 60, {6, 12, 18}},
        {"delay first, then the interval", 0.25f, 1, 1.0f, 120, {60, 75}},
        {"every frame", 0, 3, 0, 10, {1, 2, 3, 4}},
        {"once after a delay", 0, 0, 0.5f, 60, {30}},
        {"interval shorter than a frame catches up", 0.01f, 3, 0, 5, {1, 2, 2, 3}},
    };
    // The catch-up case is due at 0.01, 0.02, 0.03 and 0.04 s. Frames end at about 0.017, 0.033
    // and 0.05 s, so frame 2 makes two runs and frame 3 the last.
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        node_->schedule([&runs](float) { ++runs; }, c.interval, c.repeat, c.delay, "t");
        EXPECT_EQ(framesOfRuns(runs, c.frames), c.expected);
        // The endless case is still scheduled at this point and refers to the local counter, so it
        // must be removed before the counter goes out of scope.
        node_->unschedule("t");
    }
}

TEST_F(SchedulerTest, CallbacksGetTheTimeTheyStandFor) {
    std::vector<float> got;
    node_->schedule([&got](float dt) { got.push_back(dt); }, 0.5f, 1, 0.25f, "t");
    advance(1.0f);
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0], 0.25f);
    EXPECT_FLOAT_EQ(got[1], 0.5f);
}

TEST_F(SchedulerTest, SameKeyReplacesAndOnceRunsOnce) {
    int first = 0, second = 0, once = 0;
    node_->schedule([&first](float) { ++first; }, 0.1f, "k");
    node_->schedule([&second](float) { ++second; }, 0.1f, "k");
    node_->scheduleOnce([&once](float) { ++once; }, 0.2f, "once");
    advance(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 10);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node_->isScheduled("once"));
    EXPECT_TRUE(node_->isScheduled("k"));
    // Only "k" is left: the replaced timer and the finished one-shot no longer count.
    EXPECT_EQ(director()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesAndOthers) {
    int self = 0, other = 0, added = 0;
    node_->schedule(
        [&](float) {
            ++self;
            // The lambda goes on using its captures after removing its own key, so the scheduler
            // has to keep a running callback alive until it returns.
            node_->unschedule("self");
            node_->unschedule("other");
            node_->schedule([&added](float) { ++added; }, "added");
        },
        "self");
    node_->schedule([&other](float) { ++other; }, "other");
    advanceFrames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);  // removed before its turn in the same frame
    EXPECT_EQ(added, 2);  // starts on the next frame
}

TEST_F(SchedulerTest, ACallbackMayDestroyItsNode) {
    int runs = 0;
    node_->schedule(
        [&](float) {
            ++runs;
            node_->removeFromParent();  // the last reference: destroyed here
        },
        "die");
    // Taken before any frame runs, because node_ dangles once the callback has destroyed the node.
    engine::WeakRef<Node> weak(node_);
    advanceFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(SchedulerTest, PausedOffStageAndResumedOnEnter) {
    int runs = 0, updates = 0;
    struct Counting : Node {
        int* updates = nullptr;
        void update(float) override { ++*updates; }
    };
    auto* counting = new Counting();
    counting->updates = &updates;
    counting->autorelease();
    scene_->addChild(counting);
    counting->scheduleUpdate();
    counting->schedule([&runs](float) { ++runs; }, "tick");
    advanceFrames(2);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(updates, 2);

    // Keeps the node alive for the five frames it spends without a parent.
    engine::RefPtr<Node> hold(counting);
    counting->removeFromParentAndCleanup(false);
    advanceFrames(5);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(updates, 2);

    scene_->addChild(counting);
    advanceFrames(1);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(updates, 3);

    // Scheduling on a node that is not on stage waits for it to enter.
    engine::RefPtr<Node> offstage(Node::create());
    int waiting = 0;
    offstage->schedule([&waiting](float) { ++waiting; }, "w");
    advanceFrames(2);
    EXPECT_EQ(waiting, 0);
    scene_->addChild(offstage.get());
    advanceFrames(2);
    EXPECT_EQ(waiting, 2);

    const int before = updates;
    // Drops the per-frame update and the timer although the node is still on stage, unlike the
    // removal above, which only paused them.
    counting->cleanup();
    advanceFrames(1);
    EXPECT_EQ(updates, before);
    EXPECT_FALSE(counting->isScheduled("tick"));
}
