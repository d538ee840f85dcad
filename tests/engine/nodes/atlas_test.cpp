/*
 * Builds a small encrypted texture and a matching frame list in a temporary directory, then checks
 * that the sprite frame cache can load the pair and that damaged input leaves the cache empty.
 * SetUp makes a PNG, seals it with one key and sets that same key for loading; the tests then
 * reload, damage or replace those files. The cache and the loading key are shared by the whole
 * process, so the fixture resets both before and after a test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nodes/atlas_texture.h"
#include "engine/nodes/atlas_writer.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/texture.h"
#include "engine/services/file_utils.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::AtlasKey;
using engine::Color4B;

const AtlasKey kKey{0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

// Every pixel different, so a frame cut from the wrong place shows.
Color4B sourcePixel(int x, int y) {
    // For the 32 by 16 source, the largest values are 31 * 7 = 217, 15 * 5 = 75 and 31 + 15 = 46,
    // so no channel wraps. Red alone then tells the column and green the row.
    return Color4B(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x + y), 255);
}

class AtlasTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::SpriteFrameCache::instance().removeAll();
        engine::setAtlasContentKey(kKey[0], kKey[1], kKey[2], kKey[3]);
        // Reading the file back gives png_ the encoded PNG bytes, not pixels. The assertion must
        // come before the dereference, and a fatal failure in SetUp keeps the test body from
        // running.
        const auto png = engine::FileUtils::instance().readFile(writePng("atlas-src.png", 32, 16, sourcePixel));
        ASSERT_TRUE(png);
        png_ = *png;
        texturePath_ = tempDir() + "atlas.test.ccz";
        plistPath_ = tempDir() + "atlas.test.plist";
        ASSERT_TRUE(engine::AtlasWriter::writeEncryptedTexture(png_, kKey, texturePath_));
        // Entries are name, x, y, width and height. The last one would reach 20 + 16 = 36 of 32
        // columns and 10 + 16 = 26 of 16 rows, so loading this list yields two frames, not three.
        const std::vector<engine::AtlasFrameEntry> frames = {
            {"left.png", 0, 0, 16, 16},
            {"right-top.png", 16, 0, 16, 8},
            {"outside.png", 20, 10, 16, 16},  // runs off the texture: refused
        };
        ASSERT_TRUE(engine::AtlasWriter::writeFrameList(frames, "atlas.test.ccz", 32, 16, plistPath_));
    }
    void TearDown() override {
        engine::SpriteFrameCache::instance().removeAll();
        engine::setAtlasContentKey(0, 0, 0, 0);
        RenderFixture::TearDown();
    }

    // Flips one bit of the texture file in place and keeps its length. The file must exist and the
    // offset must lie inside it, because neither is checked here.
    void corrupt(size_t at) {
        auto bytes = *engine::FileUtils::instance().readFile(texturePath_);
        bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
        ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(texturePath_, bytes));
    }

    std::string png_;
    std::string texturePath_;
    std::string plistPath_;
};

TEST_F(AtlasTest, SealedTextureOpensOnlyWithItsKey) {
    const auto sealed = engine::sealAtlasTexture(png_, kKey);
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(engine::looksLikeAtlasTexture(*sealed));
    // The first 16 bytes of a PNG are its signature and the start of its header chunk, so they
    // would be easy to find if the picture were stored as it is.
    EXPECT_EQ(sealed->find(png_.substr(0, 16)), std::string::npos) << "the PNG must not lie in the clear";
    EXPECT_EQ(engine::openAtlasTexture(*sealed, kKey), png_);
    AtlasKey wrong = kKey;
    // One flipped bit in the last word is the smallest change a key can have, and it must already
    // be refused.
    wrong[3] ^= 1u;
    EXPECT_FALSE(engine::openAtlasTexture(*sealed, wrong));
    // Two seals of the same picture differ (fresh IV), both open.
    const auto again = engine::sealAtlasTexture(png_, kKey);
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *sealed);
    EXPECT_EQ(engine::openAtlasTexture(*again, kKey), png_);
}

TEST_F(AtlasTest, FramesCutFromTheDecryptedTextureMatchTheSource) {
    // Of the three listed frames two are registered. The refused one does not fail the rest of the
    // list, and looking it up gives null.
    EXPECT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plistPath_, texturePath_), 2);
    engine::SpriteFrame* left = engine::SpriteFrameCache::instance().getSpriteFrameByName("left.png");
    engine::SpriteFrame* right = engine::SpriteFrameCache::instance().getSpriteFrameByName("right-top.png");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::instance().getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(right->getRect(), engine::Rect(16, 0, 16, 8));
    EXPECT_EQ(right->getOriginalSize(), engine::Size(16, 8));
    const engine::Texture* texture = right->getTexture();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The frame starts at column 16, so its first pixel must equal sourcePixel(16, 0),
            // which is (112, 0, 16). The assertion stops at the first mismatch instead of
            // reporting up to 128 of them.
            ASSERT_EQ(texture->pixelAt(16 + x, y), sourcePixel(16 + x, y)) << x << "," << y;
        }
    }
}

TEST_F(AtlasTest, TextureNameMayComeFromTheFrameList) {
    // The list stores the bare name atlas.test.ccz, so without a second argument the texture has
    // to be found from that name.
    EXPECT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plistPath_), 2);
}

TEST_F(AtlasTest, WrongKeyOrDamagedFileRegistersNothing) {
    struct Case {
        const char* what;
        int damageAt;  // -1: wrong key instead; -2: truncate
    };
    // Non-negative numbers are byte offsets to damage; -3, not explained above, picks the last
    // byte, whose offset depends on the file size.
    const Case cases[] = {{"wrong key", -1}, {"magic", 0}, {"version", 4}, {"length", 9}, {"iv", 14},
                          {"payload", 40}, {"seal", -3}, {"truncated", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key and the file are both restored before the next fault, so a case fails for its
        // own reason and not for the one before it.
        engine::setAtlasContentKey(kKey[0], kKey[1], kKey[2], kKey[3]);
        ASSERT_TRUE(engine::AtlasWriter::writeEncryptedTexture(png_, kKey, texturePath_));
        if (c.damageAt == -1) engine::setAtlasContentKey(kKey[0], kKey[1], kKey[2], kKey[3] + 1);
        if (c.damageAt >= 0) corrupt(static_cast<size_t>(c.damageAt));
        if (c.damageAt == -3) corrupt(engine::FileUtils::instance().readFile(texturePath_)->size() - 1);
        if (c.damageAt == -2) {
            auto bytes = *engine::FileUtils::instance().readFile(texturePath_);
            bytes.resize(bytes.size() - 10);
            ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(texturePath_, bytes));
        }
        EXPECT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plistPath_, texturePath_), 0);
        // Nothing clears the cache between cases, so a frame registered by one failed load would
        // also show up in the cases after it.
        EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 0u);
    }
}

TEST_F(AtlasTest, MissingOrEmptyFrameListRegistersNothing) {
    // Three inputs fail in turn: a list that is not there, a list cut off in the middle of its
    // XML, and a good list whose texture is not there.
    EXPECT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(tempDir() + "none.plist", texturePath_), 0);
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(tempDir() + "bad.plist", "<plist><dict>"));
    EXPECT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(tempDir() + "bad.plist", texturePath_), 0);
    EXPECT_EQ(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(plistPath_, tempDir() + "none.ccz"), 0);
    EXPECT_EQ(engine::SpriteFrameCache::instance().size(), 0u);
}

}  // namespace
