/*
 * Checks two star animations frame by frame: a flight that removes its node at the end, and a
 * burst of stars around a node. Both draw their timing and size from the shared random generator,
 * so a test seeds it, repeats the draws itself, seeds it again with the same number and then
 * starts the effect. The repeated draws must match the effect's own in order and range; an extra
 * or swapped draw in the helper breaks the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/nodes/sprite.h"
#include "helpers/helper_ui.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"
#include "tests/support/ui_fixture.h"

namespace {

using EffectsTest = UiFixture;
using morvane::Helper;

TEST_F(EffectsTest, FlightEndsAtItsDrawnDurationThenCallsBackAndRemovesTheNode) {
    const float duration = 1.2f;
    Helper::initRandSeeds(99);
    // The duration is drawn before the peak scale. It varies by a quarter either way, so 1.2 s
    // becomes something from 0.9 to 1.5 s.
    const float d = duration + Helper::getRandFloat(-duration / 4, duration / 4);
    const float peak = Helper::getRandFloat(0.9f, 1.0f);

    Helper::initRandSeeds(99);
    engine::Sprite* star = HelperUI::getFlyObjectInstance();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getImageName().find("dot-black"), std::string::npos) << "the star image exists";
    // The flight takes the star out of the scene, so this reference keeps it alive for the checks
    // after the end.
    engine::RefPtr<engine::Sprite> keep(star);
    scene->addChild(star);
    int calls = 0;
    const engine::Vec2 from(100, 100), to(900, 700);
    StageExt::flyAnimateObject(star, from, to, duration, [&calls] { ++calls; });
    EXPECT_FLOAT_EQ(star->getScale(), 0.66f);
    EXPECT_EQ(star->getPosition(), from);

    float highest = 0;
    // Stops two to three frames short of the end at 60 frames a second: a flight of 1.2 s would be
    // followed for 70 of its 72 frames.
    const int framesBefore = static_cast<int>(std::floor(d * 60)) - 2;
    for (int i = 0; i < framesBefore; ++i) {
        advanceFrames(1);
        highest = std::max(highest, star->getScale());
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(star->getParent(), scene);
    EXPECT_NEAR(highest, peak, 0.02f);
    EXPECT_NEAR(star->getPosition().x, to.x, 1.0f) << "the curve ends at the target";
    EXPECT_NEAR(star->getPosition().y, to.y, 1.0f);

    // Four more frames carry the flight past its end, and the callback, the removal and the zero
    // scale are all due by then.
    advanceFrames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(star->getParent(), nullptr);
    EXPECT_FLOAT_EQ(star->getScale(), 0);
    advance(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(EffectsTest, FlightWithoutCallbackStillRemovesTheNode) {
    engine::Sprite* star = HelperUI::getFlyObjectInstance();
    engine::RefPtr<engine::Sprite> keep(star);
    scene->addChild(star);
    StageExt::flyAnimateObject(star, engine::Vec2(0, 0), engine::Vec2(10, 10), 0.4f, nullptr);
    advance(1.0f);
    EXPECT_EQ(star->getParent(), nullptr);
}

TEST_F(EffectsTest, StarBurstEmitsAHundredPerSecondOfAmountOnTheInnerEllipse) {
    engine::Node* prize = engine::Node::create();
    prize->setContentSize(engine::Size(200, 100));
    scene->addChild(prize);

    // The first star draws its angle, then its delay, then its scale, and these three lines have
    // to keep that order.
    Helper::initRandSeeds(7);
    const float t = Helper::getRandFloat(-1, 1) * std::numbers::pi_v<float>;
    const float delay = Helper::getRandFloat(0, 0.5f);
    const float s = Helper::getRandFloat(0.2f, 0.5f);

    Helper::initRandSeeds(7);
    // An amount of 0.05 at a hundred stars per unit gives the five children expected below.
    HelperUI::drawMagicState(prize, 0.05f, 2.0f);
    ASSERT_EQ(prize->getChildrenCount(), 5u);
    engine::Node* first = prize->getChildren().front();
    // The prize is 200 by 100, so the ellipse is centred on (100, 50) with half-axes of 160 and
    // 65.
    EXPECT_NEAR(first->getPosition().x, 100 + 200 * 0.8f * std::sin(t), 1e-3);
    EXPECT_NEAR(first->getPosition().y, 50 + 100 * 0.65f * std::cos(t), 1e-3);
    EXPECT_FLOAT_EQ(first->getScale(), 0.0001f);

    advance(0.25f);  // no star can have finished: the shortest move takes 0.3 s
    EXPECT_EQ(prize->getChildrenCount(), 5u);

    engine::RefPtr<engine::Node> keep(first);
    // Taking off the 0.25 s already played puts the clock two frames after the first star's own
    // delay, when its scale is within a tenth of the drawn one.
    advance(delay + kFrame * 2 - 0.25f);  // just after the first star's jump
    EXPECT_LT(first->getScale(), s);
    EXPECT_GT(first->getScale(), s * 0.9f);
    advance(1.0f);
    EXPECT_EQ(prize->getChildrenCount(), 0u);

    // 0.009 times a hundred is 0.9, which is cut down to no star instead of being rounded up to
    // one.
    HelperUI::drawMagicState(prize, 0.009f, 1.0f);
    EXPECT_EQ(prize->getChildrenCount(), 0u) << "less than one star";
}

}  // namespace
