/*
 * Checks what sprites look like and how they measure, mostly by drawing them and reading the
 * screen back. The fixture writes a 16 x 16 picture of four coloured quadrants and holds a root
 * node; a test hangs sprites under that root, draws it and compares pixels at world coordinates,
 * where y grows upwards although picture rows run downwards. Atlas frames take a longer way, from
 * an encrypted texture and a frame list through the frame cache to a sprite. The texture and frame
 * caches are shared between tests, so the fixture empties both after each one.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/nodes/atlas_writer.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/services/file_utils.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using test_support::colorNear;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

// Quadrants as the picture is seen: red top-left, green top-right, blue
// bottom-left, white bottom-right.
Color4B quadrant(int x, int y) {
    // y counts picture rows from the top, and 8 is half of the 16-pixel side: row 7 is still red
    // or green, row 8 is already blue or white.
    if (y < 8) return x < 8 ? kRed : kGreen;
    return x < 8 ? kBlue : kWhite;
}

class SpriteTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        picture_ = writePng("quad.png", 16, 16, quadrant);
        ASSERT_FALSE(picture_.empty());
        root_ = engine::Node::create();
        // The test holds its own reference, since root_ has to live across several drawn frames;
        // TearDown gives it back.
        root_->retain();
    }
    void TearDown() override {
        // The tree goes first, then the caches its sprites drew from. Emptying them keeps a
        // texture or frame loaded by one test from answering for a picture of the next.
        root_->release();
        engine::TextureCache::instance().removeAllTextures();
        engine::SpriteFrameCache::instance().removeAll();
        RenderFixture::TearDown();
    }
    // A 64 x 64 sprite of the picture centred at (100, 100).
    engine::Sprite* addPicture() {
        engine::Sprite* sprite = engine::Sprite::create(picture_);
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed create is
        // recorded here and passed on as null; callers stop on that null themselves.
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return nullptr;
        sprite->setPosition(100, 100);
        // 16 x 4 = 64 pixels a side, so about (100, 100) the sprite covers 68 to 132 on both axes.
        sprite->setScale(4);
        root_->addChild(sprite);
        return sprite;
    }
    // The colours seen at the four quadrants' centres: top-left, top-right,
    // bottom-left, bottom-right on the screen.
    std::vector<Color4B> quadrantsSeen() const {
        // A quadrant is 32 pixels wide on screen, so its centre lies 16 from the sprite's: 84 and
        // 116. The top pair has the larger y. The order must match Case::seen, which is compared
        // index by index.
        return {worldPixelAt(84, 116), worldPixelAt(116, 116), worldPixelAt(84, 84), worldPixelAt(116, 84)};
    }

    std::string picture_;
    engine::Node* root_ = nullptr;
};

TEST_F(SpriteTest, DrawsThePictureUprightAndTransformed) {
    struct Case {
        const char* name;
        // Applied to a new sprite that addPicture has already placed and scaled, so a case names
        // only the change it is about.
        std::function<void(engine::Sprite&)> setup;
        std::vector<Color4B> seen;  // top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {"upright", [](engine::Sprite&) {}, {kRed, kGreen, kBlue, kWhite}},
        {"rotated 90 clockwise", [](engine::Sprite& s) { s.setRotation(90); }, {kBlue, kRed, kWhite, kGreen}},
        {"rotation skew x 180 mirrors vertically", [](engine::Sprite& s) { s.setRotationSkewX(180); },
         {kBlue, kWhite, kRed, kGreen}},
        {"flipped x", [](engine::Sprite& s) { s.setFlippedX(true); }, {kGreen, kRed, kWhite, kBlue}},
        {"flipped y", [](engine::Sprite& s) { s.setFlippedY(true); }, {kBlue, kWhite, kRed, kGreen}},
        {"flipped y under a mirrored parent stands upright",
         [](engine::Sprite& s) {
             // The two mirrorings cancel: the flip turns red-green over blue-white into blue-white
             // over red-green, and the skew of 180 swaps the rows back.
             s.setFlippedY(true);
             s.setRotationSkewX(180);
         },
         {kRed, kGreen, kBlue, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the sprite of the previous case would stay under the root and be drawn
        // along with the new one.
        root_->removeAllChildren();
        engine::Sprite* sprite = addPicture();
        ASSERT_NE(sprite, nullptr);
        c.setup(*sprite);
        drawNode(root_);
        const auto seen = quadrantsSeen();
        for (size_t i = 0; i < 4; ++i) EXPECT_PRED3(colorNear, seen[i], c.seen[i], 0) << "quadrant " << i;
        // Nothing beyond the sprite's 64 x 64 box.
        EXPECT_PRED3(colorNear, worldPixelAt(60, 100), kBlack, 0);
        // The box ends at 68 on the left and at 132 on top, so both probes sit 8 pixels outside
        // it.
        EXPECT_PRED3(colorNear, worldPixelAt(100, 140), kBlack, 0);
    }
}

TEST_F(SpriteTest, ContentSizeAnchorAndTextureRect) {
    engine::Sprite* sprite = addPicture();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 16));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The blue quadrant alone (texture rows run from the top).
    sprite->setTextureRect(engine::Rect(0, 8, 8, 8));
    // Content size follows the rectangle and is unscaled. On screen the sprite shrinks to 8 x 4 =
    // 32 pixels about the same centre, 84 to 116, so the probes at 86 and 114 lie just inside
    // opposite corners.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(8, 8));
    drawNode(root_);
    EXPECT_PRED3(colorNear, worldPixelAt(86, 114), kBlue, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(114, 86), kBlue, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(66, 100), kBlack, 0);
    // A rectangle wider than the picture keeps its size but shows only the picture.
    sprite->setTextureRect(engine::Rect(8, 0, 16, 8));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 8));
    drawNode(root_);
    // The box is 64 x 32, from x 68 to 132. Only columns 8 to 15 exist in the picture, so its left
    // half is green and the half right of x = 100 stays at the background.
    EXPECT_PRED3(colorNear, worldPixelAt(80, 100), kGreen, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(120, 100), kBlack, 0);
}

TEST_F(SpriteTest, TintAndOpacityBlendOverWhatLiesBelow) {
    // One white pixel takes on exactly the colour it is tinted with, and the scale then gives the
    // size in pixels: below covers 80 to 120, above covers 90 to 110.
    const std::string white = writePng("white.png", 1, 1, [](int, int) { return kWhite; });
    engine::Sprite* below = engine::Sprite::create(white);
    engine::Sprite* above = engine::Sprite::create(white);
    ASSERT_TRUE(below && above);
    below->setPosition(100, 100);
    below->setScale(40);
    below->setColor(engine::Color3B(0, 0, 255));
    above->setPosition(100, 100);
    above->setScale(20);
    above->setColor(engine::Color3B(255, 0, 0));
    above->setOpacity(128);
    root_->addChild(below);
    root_->addChild(above);
    drawNode(root_);
    // Red at opacity 128 gives 255 x 128 / 255 = 128 and leaves 127 of the blue beneath; the
    // tolerance of 2 allows for rounding. The next probe, x = 85, is covered by the lower sprite
    // alone.
    EXPECT_PRED3(colorNear, worldPixelAt(100, 100), Color4B(128, 0, 127, 255), 2);
    EXPECT_PRED3(colorNear, worldPixelAt(85, 100), Color4B(0, 0, 255, 255), 0);
    above->setOpacity(0);
    drawNode(root_);
    EXPECT_PRED3(colorNear, worldPixelAt(100, 100), Color4B(0, 0, 255, 255), 0);
}

TEST_F(SpriteTest, MissingPicturesGiveNullWithOneLogLine) {
    std::vector<std::string> lines;
    // The sink collects into a local vector by reference; the one it replaces is kept so that it
    // can be put back at the end.
    const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(engine::Sprite::create(tempDir() + "missing.png"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    lines.clear();
    // This file exists and can be read, so creation fails on its contents rather than on a missing
    // path. It still has to log a single line.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(tempDir() + "fake.png", "not a png"));
    EXPECT_EQ(engine::Sprite::create(tempDir() + "fake.png"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    lines.clear();
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    engine::setLogSink(previous);
}

TEST_F(SpriteTest, InspectorGetsTheImageName) {
    struct Fields : engine::NodeInspector {
        std::map<std::string, std::string> text;
        // Text values are kept by key; numbers and flags are dropped, as the test looks at the
        // image name alone.
        void field(const char* key, const std::string& value) override { text[key] = value; }
        void field(const char*, double) override {}
        void field(const char*, bool) override {}
    } fields;
    engine::Sprite* sprite = addPicture();
    ASSERT_NE(sprite, nullptr);
    sprite->inspect(fields);
    EXPECT_EQ(fields.text["image"], picture_);
}

TEST_F(SpriteTest, AtlasFramesDrawTheirPartOfTheTexture) {
    // Has to be the same four numbers that encrypt the texture below, and has to be set before the
    // frame cache loads that file.
    engine::setAtlasContentKey(1, 2, 3, 4);
    const auto png = engine::FileUtils::instance().readFile(picture_);
    ASSERT_TRUE(png);
    ASSERT_TRUE(engine::AtlasWriter::writeEncryptedTexture(*png, {1, 2, 3, 4}, tempDir() + "a.ccz"));
    // A frame is a name followed by x, y, width and height in texture pixels from the top: green
    // starts at (8, 0), white at (8, 8).
    ASSERT_TRUE(engine::AtlasWriter::writeFrameList({{"green.png", 8, 0, 8, 8}, {"white.png", 8, 8, 8, 8}}, "a.ccz",
                                                    16, 16, tempDir() + "a.plist"));
    // The result counts the frames added, one for each entry in the list.
    ASSERT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(tempDir() + "a.plist", tempDir() + "a.ccz"), 2);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("green.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getImageName(), "green.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(8, 8));
    sprite->setPosition(100, 100);
    sprite->setScale(4);
    root_->addChild(sprite);
    drawNode(root_);
    // The 8 x 8 frame covers 84 to 116 on screen. Green near two opposite corners shows that no
    // neighbouring quadrant leaks in.
    EXPECT_PRED3(colorNear, worldPixelAt(90, 110), kGreen, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(110, 90), kGreen, 0);
    // Frame animation swaps the picture in place.
    sprite->setSpriteFrame(engine::SpriteFrameCache::instance().getSpriteFrameByName("white.png"));
    drawNode(root_);
    EXPECT_PRED3(colorNear, worldPixelAt(90, 110), kWhite, 0);
    engine::setAtlasContentKey(0, 0, 0, 0);
}

TEST_F(SpriteTest, TrimmedFramesKeepTheOriginalBox) {
    engine::Texture* texture = engine::TextureCache::instance().addImage(picture_);
    ASSERT_NE(texture, nullptr);
    // The red quadrant trimmed out of a 16 x 16 original, where it sat at the top-left.
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 8, 8), Vec2(-4, 4),
                                                             engine::Size(16, 16));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(16, 16));
    sprite->setPosition(100, 100);
    sprite->setScale(4);
    root_->addChild(sprite);
    drawNode(root_);
    // The offset (-4, 4) runs from the centre of the original box to the centre of the trimmed
    // part, y up. Scaled by 4 it is (-16, 16), which puts red around (84, 116). The opposite
    // quadrant is inside the box but was trimmed away, so the background shows.
    EXPECT_PRED3(colorNear, worldPixelAt(84, 116), kRed, 0);
    EXPECT_PRED3(colorNear, worldPixelAt(116, 84), kBlack, 0);
}

}  // namespace
