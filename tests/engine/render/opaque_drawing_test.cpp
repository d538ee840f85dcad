// Opaque pictures are drawn without blending and a stretched full-screen
// picture is copied from a texture made once: both must leave every pixel
// as blending and stretching it each frame would.

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sdl_frame_target.h"
#include "engine/render/texture.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;
using engine::Vertex;
using test_support::colorNear;

void drawPicture(engine::RenderContext& ctx, const Rect& r, const engine::Texture* texture,
                 const Color4B& tint = Color4B(255, 255, 255, 255)) {
    const Vertex quad[4] = {
        {Vec2(r.getMinX(), r.getMinY()), Vec2(0, 1), tint},
        {Vec2(r.getMaxX(), r.getMinY()), Vec2(1, 1), tint},
        {Vec2(r.getMinX(), r.getMaxY()), Vec2(0, 0), tint},
        {Vec2(r.getMaxX(), r.getMaxY()), Vec2(1, 0), tint},
    };
    ctx.drawQuad(texture, quad);
}

// Red grows with x, green with y; `holeAlpha` is the alpha of the right
// half (255: the whole picture is opaque).
engine::Texture* makePicture(uint8_t holeAlpha) {
    constexpr int kW = 37, kH = 23;  // odd sizes: uneven stretching
    std::vector<uint8_t> rgba(kW * kH * 4);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = &rgba[(y * kW + x) * 4];
            p[0] = static_cast<uint8_t>(x * 6);
            p[1] = static_cast<uint8_t>(y * 10);
            p[2] = 90;
            p[3] = x < kW / 2 ? 255 : holeAlpha;
        }
    }
    return engine::Texture::createWithPixels(kW, kH, rgba.data());
}

class OpaqueDrawingTest : public test_support::RenderFixture {
protected:
    // A frame: the picture stretched over `area`, a clipped strip and a
    // half-transparent square above it.
    std::vector<uint8_t> frame(const engine::Texture* picture, const Rect& area) {
        engine::RenderContext& ctx = target().beginFrame(Color4B(200, 0, 0, 255));
        drawPicture(ctx, area, picture);
        ctx.pushClip(Rect(10, 10, 100, 50));
        drawPicture(ctx, Rect(0, 0, 300, 200), picture, Color4B(255, 255, 255, 255));
        ctx.popClip();
        drawPicture(ctx, Rect(150, 100, 60, 60), nullptr, Color4B(0, 0, 255, 100));
        target().endFrame();
        return target().readPixels().rgba();
    }
};

struct CoverCase {
    const char* name;
    uint8_t holeAlpha;
    Rect area;
};

TEST_F(OpaqueDrawingTest, RepeatedFramesMatchAFirstDrawing) {
    const CoverCase cases[] = {
        {"opaque over the whole screen", 255, Rect(0, 0, 320, 240)},
        {"opaque beyond the screen", 255, Rect(-13, -7, 350, 260)},
        {"opaque over most of it", 255, Rect(5.5f, 3.25f, 300, 220)},
        {"with a see-through half", 128, Rect(0, 0, 320, 240)},
        {"with a hole", 0, Rect(0, 0, 320, 240)},
    };
    for (const CoverCase& c : cases) {
        engine::Texture* picture = makePicture(c.holeAlpha);
        picture->retain();
        createTarget(320, 240);
        const std::vector<uint8_t> first = frame(picture, c.area);
        for (int i = 1; i < 4; ++i) EXPECT_EQ(frame(picture, c.area), first) << c.name << ", frame " << i;
        // Moved: the next frame draws it afresh and matches a new target's
        // first frame.
        Rect moved = c.area;
        moved.origin.x += 3;
        const std::vector<uint8_t> movedAgain = (frame(picture, moved), frame(picture, moved));
        createTarget(320, 240);
        EXPECT_EQ(frame(picture, moved), movedAgain) << c.name << ", moved";
        picture->release();
    }
}

TEST_F(OpaqueDrawingTest, SeeThroughTexelsStillBlend) {
    engine::Texture* picture = makePicture(0);
    engine::RenderContext& ctx = target().beginFrame(Color4B(200, 0, 0, 255));
    drawPicture(ctx, Rect(0, 0, 320, 240), picture);
    target().endFrame();
    target().beginFrame(Color4B(200, 0, 0, 255));
    drawPicture(target(), Rect(0, 0, 320, 240), picture);
    target().endFrame();
    const engine::Image frame = target().readPixels();
    EXPECT_PRED3(colorNear, frame.pixelAt(310, 120), Color4B(200, 0, 0, 255), 0);  // the hole keeps the clear colour
    EXPECT_EQ(frame.pixelAt(10, 120).b, 90);                                        // the opaque half is the picture
}

TEST(TextureOpacity, AnswersPerRegion) {
    engine::Texture* picture = makePicture(128);
    EXPECT_TRUE(picture->isRegionOpaque(0, 0, 18, 23));
    EXPECT_FALSE(picture->isRegionOpaque(0, 0, 19, 23));
    EXPECT_FALSE(picture->isRegionOpaque(30, 5, 31, 6));
    EXPECT_TRUE(picture->isRegionOpaque(-5, -5, 3, 3));  // clamped to the texture
    EXPECT_TRUE(picture->isRegionOpaque(40, 0, 50, 5));  // nothing of it on the texture
}

}  // namespace
