/*
 * Runs engine actions on one node of a freshly shown empty scene and checks the node after a known
 * amount of time. A test hands an action to the node, steps the frame loop by seconds or by frames
 * of a sixtieth of a second, then reads the node's properties or its count of running actions.
 * Running an action only registers it, and even a zero-length one stays registered until the next
 * step, so the order of running, stepping and reading matters. Callbacks write to local counters
 * that show when and how often they ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// Both members are plain pointers that own nothing. The scene keeps node_ alive, so a test that
// takes the node out of the scene must either hold its own reference or stop using node_.
class ActionsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = showEmptyScene();
        node_ = Node::create();
        scene_->addChild(node_);
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

// An action that only records the progress it was given.
class ProgressProbe : public ActionInterval {
public:
    // The probe keeps the raw pointer and writes through it without a null check, so seen must be
    // non-null and outlive every step of the action.
    static ProgressProbe* create(float duration, std::vector<float>* seen) {
        auto* p = new ProgressProbe();
        p->seen_ = seen;
        return autoreleasedOrNull(p, p->initWithDuration(duration));
    }
    void update(float t) override { seen_->push_back(t); }

private:
    std::vector<float>* seen_ = nullptr;
};

}  // namespace

TEST_F(ActionsTest, IntervalActionsEndExactlyOnTheirEndValues) {
    // The start values differ from the targets in each property, so an action that did nothing
    // could not pass the checks below.
    node_->setPosition({0.1f, 0.7f});
    node_->setScale(0.3f);
    node_->setRotation(10);
    node_->setOpacity(7);
    // 0.35 s is not a whole number of frames: the last frame overshoots.
    node_->runAction(Spawn::create({MoveTo::create(0.35f, {123.4f, -56.7f}), ScaleTo::create(0.35f, 1.7f, 0.9f),
                                    RotateTo::create(0.35f, -90), FadeTo::create(0.35f, 201)}));
    // After 0.2 s the 0.35 s actions are still under way; the second 0.2 s brings the total to 0.4
    // s, past their end. The equality checks then allow no rounding error, so interpolation must
    // land on the target itself and not merely close to it.
    advance(0.2f);
    EXPECT_NE(node_->getPosition(), Vec2(123.4f, -56.7f));
    advance(0.2f);
    EXPECT_EQ(node_->getPosition(), Vec2(123.4f, -56.7f));
    EXPECT_EQ(node_->getScaleX(), 1.7f);
    EXPECT_EQ(node_->getScaleY(), 0.9f);
    EXPECT_EQ(node_->getRotation(), -90.0f);
    EXPECT_EQ(node_->getOpacity(), 201);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RelativeActionsStartFromWhereTheNodeIs) {
    node_->setPosition({10, 20});
    node_->setScale(2.0f);
    node_->setRotation(30);
    // The three actions run side by side, each on its own property. Halfway, x is 10 + 5 * 0.5 =
    // 12.5. At the end the move and the rotation have added to the start (30 + 45 = 75), while the
    // scale has multiplied it (2 * 1.5 = 3).
    node_->runAction(MoveBy::create(0.5f, {5, -5}));
    node_->runAction(ScaleBy::create(0.5f, 1.5f));
    node_->runAction(RotateBy::create(0.5f, 45));
    advance(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 12.5f, 1e-4);
    advance(0.25f);
    EXPECT_EQ(node_->getPosition(), Vec2(15, 15));
    EXPECT_EQ(node_->getScale(), 3.0f);
    EXPECT_EQ(node_->getRotation(), 75.0f);
}

TEST_F(ActionsTest, FadeInAndOutReachTheEnds) {
    node_->setOpacity(100);
    // FadeIn goes to full opacity, not back to the 100 the node had before FadeOut, which is why
    // the last check expects 255.
    node_->runAction(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f)));
    advance(0.1f);
    EXPECT_EQ(node_->getOpacity(), 0);
    advance(0.1f);
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(ActionsTest, SequenceCarriesOvershootIntoTheNextAction) {
    // 0.3 s then 0.3 s: at 20 frames (0.333 s) the second move has had 0.0333 s.
    node_->runAction(Sequence::create(MoveBy::create(0.3f, {30, 0}), MoveBy::create(0.3f, {0, 30})));
    advanceFrames(20);
    EXPECT_EQ(node_->getPositionX(), 30.0f);
    // The leftover 0.0333 s of a 0.3 s move gives y = 30 * 0.0333 / 0.3, about 3.33. If the
    // sequence dropped the overshoot at the switch, y would still be 0 here. Sixteen more frames
    // make 36 in all, or 0.6 s, which is exactly both moves.
    EXPECT_NEAR(node_->getPositionY(), 30.0f * (1.0f / 60 * 20 - 0.3f) / 0.3f, 1e-3);
    advanceFrames(16);
    EXPECT_EQ(node_->getPosition(), Vec2(30, 30));
}

TEST_F(ActionsTest, CallFuncAfterAFadeRunsInTheFrameTheFadeEnds) {
    int calledAtFrame = -1;
    // Declared outside the loop because the callback reads it by reference; during a step it holds
    // the number of that step, counted from 1.
    int frame = 0;
    std::vector<std::string> order;
    node_->runAction(Sequence::create({FadeTo::create(0.5f, 0), CallFunc::create([&] {
                                           calledAtFrame = frame;
                                           order.push_back("call");
                                       }),
                                       CallFunc::create([&] { order.push_back("second call"); })}));
    for (frame = 1; frame <= 40; ++frame) advanceFrames(1);
    // A fade of 0.5 s ends on frame 30. A sequence that put off its instant actions until the
    // following step would record 31.
    EXPECT_EQ(calledAtFrame, 30);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "second call"}));
}

TEST_F(ActionsTest, ZeroDurationActionsCompleteOnTheFirstStep) {
    int calls = 0;
    node_->runAction(Sequence::create({}));
    node_->runAction(MoveTo::create(0.0f, {9, 9}));
    node_->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), Hide::create()));
    // All three count as running before the first step, the empty sequence too, so an empty list
    // yields a real action and not null.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
    advanceFrames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getPosition(), Vec2(9, 9));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node_->isVisible());
    node_->runAction(Show::create());
    advanceFrames(1);
    EXPECT_TRUE(node_->isVisible());
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
    int done = 0;
    node_->runAction(Sequence::create(
        Spawn::create(MoveTo::create(0.2f, {20, 0}), ScaleTo::create(0.5f, 2.0f)), CallFunc::create([&] { ++done; })));
    // The move is over at 0.2 s but the scale is only two fifths through its 0.5 s, so the spawn
    // is not done and the callback behind it must wait.
    advance(0.2f);
    EXPECT_EQ(node_->getPosition(), Vec2(20, 0));
    EXPECT_LT(node_->getScale(), 2.0f);
    EXPECT_EQ(done, 0);
    advance(0.3f);
    EXPECT_EQ(node_->getScale(), 2.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(ActionsTest, RepeatCountsRunsAndEndsOnTheLastOne) {
    int calls = 0;
    auto* repeat = Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] { ++calls; })), 5);
    node_->runAction(repeat);
    // In 0.25 s two runs of 0.1 s finish and the third is halfway, hence two calls. The next 0.5 s
    // passes the total of 5 * 0.1 s, and the extra time must not start a sixth run. Each run moves
    // on from where the last one stopped, so x adds up to 5.
    advance(0.25f);
    EXPECT_EQ(calls, 2);
    advance(0.5f);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node_->getPosition(), Vec2(5, 0));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatWithTheLargestCountKeepsGoingWithoutOverflow) {
    constexpr unsigned kTimes = 4294967294u;  // 2^32 - 2
    std::vector<float> seen;
    auto* repeat = Repeat::create(ProgressProbe::create(0.1f, &seen), kTimes);
    ASSERT_NE(repeat, nullptr);
    // The expected duration is about 429,496,729 s, so the tolerance is relative: one millionth of
    // it, roughly 429 s.
    EXPECT_NEAR(repeat->getDuration(), 0.1 * kTimes, 0.1 * kTimes * 1e-6);
    node_->runAction(repeat);
    advance(10.0f);
    // 10 s divided by 0.1 s gives 100 runs, and the one that ends right on the boundary already
    // counts as completed.
    EXPECT_EQ(repeat->getCompletedRuns(), 100u);
    EXPECT_FALSE(repeat->isDone());
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);

    // An instant inner action runs once a frame, not all its repeats at once.
    int calls = 0;
    node_->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), kTimes));
    advanceFrames(3);
    EXPECT_EQ(calls, 3);

    // Inside a sequence a short instant repeat does all its runs at once.
    int inSequence = 0;
    node_->runAction(Sequence::create(Repeat::create(CallFunc::create([&] { ++inSequence; }), 3),
                                      CallFunc::create([&] { inSequence *= 10; })));
    advanceFrames(1);
    // Three runs and then the multiplication give 3 * 10 = 30. Had the sequence moved on after a
    // single run, the value would be 10.
    EXPECT_EQ(inSequence, 30);
}

TEST_F(ActionsTest, RepeatForeverRestartsWithoutLosingTime) {
    auto* forever = RepeatForever::create(RotateBy::create(0.25f, 90));
    node_->runAction(forever);
    advance(1.0f);
    // 1 s holds four runs of 0.25 s. Time lost at each restart would leave the count or the angle
    // short.
    EXPECT_EQ(forever->getCompletedRuns(), 4u);
    EXPECT_NEAR(std::fmod(node_->getRotation(), 360.0f), 0.0f, 1e-3);
    advanceFrames(6);  // 0.1 s into the fifth run
    // 0.1 s of a 0.25 s run is 0.4 * 90 = 36 degrees. The sum with 360 shows that the angle keeps
    // growing and is not wrapped at a full turn.
    EXPECT_NEAR(node_->getRotation(), 360.0f + 36.0f, 1e-3);
    EXPECT_FALSE(forever->isDone());
}

TEST_F(ActionsTest, EasingCurvesHitTheirEndPointsAndMidpoints) {
    auto* elastic = EaseElasticOut::create(MoveBy::create(1.0f, {1, 0}), 0.3f);
    auto* inOut = EaseInOut::create(MoveBy::create(1.0f, {1, 0}), 2.0f);
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->ease(0.0f), 0.0f);
    EXPECT_EQ(elastic->ease(1.0f), 1.0f);
    // pow(2, -5) * sin((0.5 - 0.075) * 2pi / 0.3) + 1
    EXPECT_NEAR(elastic->ease(0.5f), std::pow(2.0, -5.0) * std::sin(0.425 * 2 * M_PI / 0.3) + 1.0, 1e-5);
    EXPECT_EQ(inOut->ease(0.0f), 0.0f);
    // With rate 2 the first half is 0.5 * (2t)^2, so 0.25 gives 0.125. The second half mirrors it:
    // 0.75 gives 1 - 0.125 = 0.875.
    EXPECT_FLOAT_EQ(inOut->ease(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(inOut->ease(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(inOut->ease(0.75f), 0.875f);
    EXPECT_EQ(inOut->ease(1.0f), 1.0f);

    node_->runAction(EaseElasticOut::create(MoveTo::create(0.5f, {100, 0})));
    advance(0.1f);
    // t = 0.2: pow(2, -2) * sin(0.125 * 2pi / 0.3) + 1 = 1.125, past the end
    EXPECT_NEAR(node_->getPositionX(), 112.5f, 1e-2);
    // The total of 0.55 s is past the 0.5 s duration, so the node has to come back from its
    // overshoot to exactly 100.
    advance(0.45f);
    EXPECT_EQ(node_->getPositionX(), 100.0f);
}

TEST_F(ActionsTest, EasingReshapesAWholeSpawn) {
    // The easing changes the time handed to the spawn, so both inner actions follow the same
    // curve. At 0.25 s the eased progress is 0.125, giving x = 12.5 and scale 1 + 2 * 0.125 =
    // 1.25.
    node_->runAction(EaseInOut::create(Spawn::create(MoveTo::create(1.0f, {100, 0}), ScaleTo::create(1.0f, 3.0f)), 2.0f));
    advance(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 12.5f, 1e-2);
    EXPECT_NEAR(node_->getScale(), 1.25f, 1e-3);
    advance(0.8f);
    EXPECT_EQ(node_->getPositionX(), 100.0f);
    EXPECT_EQ(node_->getScale(), 3.0f);
}

TEST_F(ActionsTest, BezierFollowsTheCurveToItsEnd) {
    node_->setPosition({10, 10});
    const BezierConfig curve{{10, 110}, {110, 110}, {110, 10}};
    node_->runAction(BezierTo::create(1.0f, curve));
    advance(0.5f);
    const Vec2 mid = cubicBezierPoint({10, 10}, {10, 110}, {110, 110}, {110, 10}, 0.5f);
    EXPECT_NEAR(node_->getPositionX(), mid.x, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), mid.y, 1e-3);
    // At one half the weights are 1, 3, 3 and 1 over 8: x = (10 + 30 + 330 + 110) / 8 = 60 and y =
    // (10 + 330 + 330 + 10) / 8 = 85. These fixed numbers check the helper itself, which the two
    // lines above rely on.
    EXPECT_NEAR(mid.x, 60.0f, 1e-4);
    EXPECT_NEAR(mid.y, 85.0f, 1e-4);
    advance(0.6f);
    EXPECT_EQ(node_->getPosition(), Vec2(110, 10));

    // The points are offsets from where the node stands, so the end is (110 + 50, 10 + 0).
    node_->runAction(BezierBy::create(0.5f, {{0, 50}, {50, 50}, {50, 0}}));
    advance(0.5f);
    EXPECT_EQ(node_->getPosition(), Vec2(160, 10));
}

TEST_F(ActionsTest, PausedOffStageResumedOnEnterDroppedOnCleanup) {
    // Keeps the node alive while it has no parent; without it the removals below could destroy it.
    engine::RefPtr<Node> hold(node_);
    node_->runAction(MoveBy::create(1.0f, {60, 0}));
    advance(0.5f);
    // Passing false keeps the actions but pauses them. The second spent off stage adds nothing to
    // the 30 reached at half time, and the next 0.25 s on stage adds 15 more.
    node_->removeFromParentAndCleanup(false);
    advance(1.0f);
    EXPECT_NEAR(node_->getPositionX(), 30.0f, 1e-3);
    scene_->addChild(node_);
    advance(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 45.0f, 1e-3);
    // This removal does clean up, so the move is gone for good and adding the node back does not
    // revive it.
    node_->removeFromParent();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    scene_->addChild(node_);
    advance(1.0f);
    EXPECT_NEAR(node_->getPositionX(), 45.0f, 1e-3);
}

TEST_F(ActionsTest, ActionsMayStopThemselvesOrRemoveTheirNode) {
    // A CallFunc stops every action of its node, including its own sequence.
    int after = 0;
    // The callback empties the node's action list while that list is being stepped, so the
    // sequence has to survive its own removal until the step returns and must not go on to its
    // second callback.
    node_->runAction(Sequence::create({CallFunc::create([this] { node_->stopAllActions(); }),
                                       CallFunc::create([&after] { ++after; })}));
    node_->runAction(MoveBy::create(1.0f, {10, 0}));
    advanceFrames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    // RemoveSelf frees the node; nothing after it touches the freed memory.
    WeakRef<Node> weak(node_);
    int later = 0;
    node_->runAction(Sequence::create({MoveBy::create(0.1f, {1, 0}), RemoveSelf::create(), MoveBy::create(0.1f, {1, 0}),
                                       CallFunc::create([&later] { ++later; })}));
    // RemoveSelf runs during this call, so node_ dangles afterwards and only the weak reference
    // may be asked about the node.
    advance(0.5f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(later, 0);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, TagsFindAndStopActions) {
    Action* a = node_->runAction(MoveBy::create(1.0f, {1, 0}));
    a->setTag(42);
    EXPECT_EQ(node_->getActionByTag(42), a);
    node_->stopActionByTag(42);
    EXPECT_EQ(node_->getActionByTag(42), nullptr);
    EXPECT_EQ(node_->runAction(nullptr), nullptr);
    // A running action cannot be started on a second node.
    Node* other = Node::create();
    scene_->addChild(other);
    Action* shared = node_->runAction(MoveTo::create(1.0f, {5, 5}));
    // The call is refused: the action keeps its first target and the second node gets nothing to
    // run.
    other->runAction(shared);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shared->getTarget(), node_);
    // A null inner action makes the whole factory return null, so callers must be ready for a null
    // result from these composites.
    EXPECT_EQ(Sequence::create(MoveBy::create(1.0f, {1, 0}), static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(EaseInOut::create(nullptr, 2.0f), nullptr);
}
