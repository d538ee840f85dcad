/*
 * Covers two steps that build on each other: a short spec string is expanded into frame file
 * names, and a list of such names is turned into an animated sprite through the sprite frame
 * cache. The name tests need no engine and compare plain lists. The sprite tests first put their
 * own frames in the cache, then advance time and ask which frame is shown, sampling mid-frame so
 * that rounding at a frame change doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "helpers/stage_ext.h"
#include "tests/support/ui_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Writes out the names that the pattern t/f%d.png should give, so the table below can list bare
// numbers.
Names numbered(const std::vector<int>& numbers) {
    Names out;
    for (int n : numbers) out.push_back("t/f" + std::to_string(n) + ".png");
    return out;
}

// Entries are separated by semicolons, and a number after a colon repeats the whole entry: 1-3:2
// runs 1, 2, 3 twice. A range may count down, a star stands for null.png, and a count of zero or
// less yields nothing. A range with a third part, such as 1-2-3, comes out as the single frame 0.
TEST(FrameNames, ExpandsRangesRepeatsAndBlanks) {
    const struct {
        const char* spec;
        Names names;
    } cases[] = {
        {"*:2;5", {"null.png", "null.png", "t/f5.png"}},
        {"3-1", numbered({3, 2, 1})},
        {"1-3:2", numbered({1, 2, 3, 1, 2, 3})},
        {"4-4", numbered({4})},
        {"1-2-3", numbered({0})},
        {"7:0;;8:-2", {}},
        {"", {}},
        {":3", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StageExt::createSpriteAnimationFrameNames("t/f%d.png", c.spec), c.names) << c.spec;
}

TEST(FrameNames, TheToolListGivesFortyNames) {
    const Names names = StageExt::createSpriteAnimationFrameNames("tools/tool-yes-f%d.png", "9:10;0-9;9:20;");
    // Ten times frame 9, frames 0 to 9 once, then twenty times frame 9 add up to 40. The semicolon
    // at the end adds no entry. The assert also protects the indexing below.
    ASSERT_EQ(names.size(), 40u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(names[i], "tools/tool-yes-f9.png");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(names[10 + i], "tools/tool-yes-f" + std::to_string(i) + ".png");
    for (int i = 20; i < 40; ++i) EXPECT_EQ(names[i], "tools/tool-yes-f9.png");
    EXPECT_EQ(StageExt::createSpriteAnimationFrameNames("f%02d", "3")[0], "f03");
}

// The pattern works as a printf format, so it must hold exactly one integer conversion; a string,
// a second number or a long would read arguments that were not passed. A doubled percent sign is
// plain text and doesn't count.
TEST(FrameNames, RefusesUnsafePatternsAndRunawayCounts) {
    for (const char* pattern : {"f%s.png", "f%d%d.png", "f.png", "f%n", "f%ld"}) {
        EXPECT_TRUE(StageExt::createSpriteAnimationFrameNames(pattern, "1").empty()) << pattern;
    }
    EXPECT_EQ(StageExt::createSpriteAnimationFrameNames("100%%-f%d", "1"), Names{"100%-f1"});
    // An oversized count or range gives an empty list, not a shortened one.
    EXPECT_TRUE(StageExt::createSpriteAnimationFrameNames("f%d", "1:2000000000").empty());
    EXPECT_TRUE(StageExt::createSpriteAnimationFrameNames("f%d", "0-2000000000").empty());
}

class AnimatedSpriteTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Sprite* dot = engine::Sprite::create("dot-black.png");
        ASSERT_NE(dot, nullptr);
        for (int i = 0; i < 3; ++i) {
            // The three frames share one texture and rectangle, so only the frame object tells
            // them apart.
            frames[i] = engine::SpriteFrame::create(dot->getTexture(), engine::Rect(0, 0, 1, 1));
            engine::SpriteFrameCache::instance().addSpriteFrame(frames[i], "a/f" + std::to_string(i) + ".png");
        }
    }
    engine::SpriteFrame* frames[3] = {};
};

TEST_F(AnimatedSpriteTest, NothingForAnEmptyList) {
    EXPECT_EQ(StageExt::createSpriteWithAnimation({}, 0.1f, true, 0), nullptr);
}

TEST_F(AnimatedSpriteTest, PlaysTheCachedFramesAndSkipsUnknownNames) {
    engine::Sprite* sprite =
        StageExt::createSpriteWithAnimation({"a/f0.png", "missing.png", "a/f1.png", "a/f2.png"}, 0.5f, false, 0);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    advance(0.25f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[0]));
    advance(0.5f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    advance(0.5f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
    advance(1.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "played once";
}

TEST_F(AnimatedSpriteTest, LoopsAfterItsStartDelay) {
    engine::Sprite* sprite = StageExt::createSpriteWithAnimation({"a/f1.png", "a/f2.png"}, 0.5f, true, 2.0f);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    advance(1.0f);
    // One second in, the two-second delay is still running, so the second frame can't have come
    // up.
    EXPECT_FALSE(sprite->isFrameDisplayed(frames[2])) << "still waiting";
    advance(1.75f);  // 0.75 s into the animation
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[2]));
    advance(0.5f);   // 1.25 s: the second round
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    advance(10.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u) << "practically without end";
}

}  // namespace
