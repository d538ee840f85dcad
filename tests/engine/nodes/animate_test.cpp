/*
 * Checks that an animation action shows the sprite frame that belongs to the elapsed time. The
 * tests drive the action by hand with startWithTarget, step and stop, so no scene or frame loop is
 * involved. The sprite begins with a frame that is not part of the animation, which lets a test
 * tell an untouched or restored sprite from an animated one.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/nodes/animate.h"
#include "engine/nodes/animation.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace {

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        texture_ = engine::Texture::createWithPixels(4, 4, pixels.data());
        for (int i = 0; i < 3; ++i) {
            // The frames share one texture and differ only in their x offset, which is enough for
            // shown() to tell them apart.
            frames_.push_back(engine::SpriteFrame::create(texture_, engine::Rect(static_cast<float>(i), 0, 1, 1)));
        }
        original_ = engine::SpriteFrame::create(texture_, engine::Rect(0, 0, 4, 4));
        sprite_ = engine::Sprite::createWithSpriteFrame(original_);
        // The fixture holds its own reference for the length of the test, and TearDown gives it
        // back.
        sprite_->retain();
    }
    void TearDown() override { sprite_->release(); }

    // Which of the three frames the sprite shows; -1 for none of them.
    int shown() const {
        for (int i = 0; i < 3; ++i) {
            if (sprite_->isFrameDisplayed(frames_[i])) return i;
        }
        return -1;
    }

    engine::Texture* texture_ = nullptr;
    std::vector<engine::SpriteFrame*> frames_;
    engine::SpriteFrame* original_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
};

TEST_F(AnimateTest, ShowsTheFrameOfTheElapsedTime) {
    engine::Animation* animation = engine::Animation::create(frames_, 0.1f, 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);
    engine::Animate* animate = engine::Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    animate->startWithTarget(sprite_);

    // Sixtieths of a second, the way the frame loop steps.
    const int expected[] = {0, 0, 0, 0, 0, 0, 1};
    int frame = 0;
    animate->step(0.0f);
    for (int want : expected) {
        // The check comes before the step, so entry i is seen after i sixtieths of a second. Entry
        // 6 is at 0.1 s, where the second frame begins.
        EXPECT_EQ(shown(), want) << "at frame " << frame;
        animate->step(1.0f / 60.0f);
        ++frame;
    }
    // Second loop, then the end holds the last frame.
    for (int i = 0; i < 12; ++i) animate->step(1.0f / 60.0f);  // 0.3166 s
    // The 19 steps so far add up to just over the 0.3 s of one loop, so the first frame is back.
    // The 0.5 s step then passes the full 0.6 s.
    EXPECT_EQ(shown(), 0);
    animate->step(0.5f);
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    engine::Animation* animation = engine::Animation::create(frames_, 0.1f);
    animation->setRestoreOriginalFrame(true);
    engine::Animate* animate = engine::Animate::create(animation);
    animate->startWithTarget(sprite_);
    // 0.15 s at 0.1 s per frame falls in the second frame, index 1. The animation has not ended
    // yet, so it is stop() that brings back the original frame.
    animate->step(0.15f);
    EXPECT_EQ(shown(), 1);
    animate->stop();
    EXPECT_TRUE(sprite_->isFrameDisplayed(original_));
}

TEST_F(AnimateTest, EmptyAnimationsAndOtherTargetsAreHarmless) {
    EXPECT_EQ(engine::Animate::create(nullptr), nullptr);
    engine::Animate* empty = engine::Animate::create(engine::Animation::create());
    ASSERT_NE(empty, nullptr);
    empty->startWithTarget(sprite_);
    // With no frames there is nothing to wait for: a step of zero already completes the action,
    // and the sprite keeps its frame.
    empty->step(0.0f);
    EXPECT_TRUE(empty->isDone());
    EXPECT_TRUE(sprite_->isFrameDisplayed(original_));

    engine::Node* node = engine::Node::create();
    engine::Animate* animate = engine::Animate::create(engine::Animation::create(frames_, 0.1f));
    animate->startWithTarget(node);
    animate->step(0.2f);  // a plain node has no frame to show
    animate->stop();
}

}  // namespace
