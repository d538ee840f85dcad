/*
 * Checks the frame target pixel by pixel: a test opens a frame with a clear colour, draws quads or
 * triangles through the render context, ends the frame and reads the picture back. Drawing uses
 * world coordinates with y up, while the picture read back has row 0 at the top, so in the 320 x
 * 240 frame world height y lands in row 239 - y. The cases cover blending, clip nesting, texture
 * mapping of pictures cut by the frame, batching, refused input, PNG capture and a window's
 * renderer compared with the headless one.
 */
#include <cmath>
#include <vector>

#include <SDL2/SDL.h>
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

// A quad over the world rectangle, in one colour, optionally textured over
// the whole texture.
void fillRect(engine::RenderContext& ctx, const Rect& r, const Color4B& color,
              const engine::Texture* texture = nullptr) {
    // The corners go bottom-left, bottom-right, top-left, top-right. Texture rows run from the
    // top, so the bottom corners take v = 1 and the top ones v = 0, which keeps the picture
    // upright.
    const Vertex quad[4] = {
        {Vec2(r.getMinX(), r.getMinY()), Vec2(0, 1), color},
        {Vec2(r.getMaxX(), r.getMinY()), Vec2(1, 1), color},
        {Vec2(r.getMinX(), r.getMaxY()), Vec2(0, 0), color},
        {Vec2(r.getMaxX(), r.getMaxY()), Vec2(1, 0), color},
    };
    ctx.drawQuad(texture, quad);
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class FrameTargetTest : public test_support::RenderFixture {};

// A texture whose red grows with x and green with y, four steps a texel, so
// a misplaced piece of a picture shows up as a jump in colour. Autoreleased,
// like everything made by a create: the pool frees it, not the test.
constexpr int kSide = 64;
engine::Texture* makeGradient() {
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[(y * kSide + x) * 4];
            // The last texel, 63, gives 63 x 4 = 252, so neither ramp wraps around within a byte.
            // A side above 64 would.
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 128;
            p[3] = 255;
        }
    }
    return engine::Texture::createWithPixels(kSide, kSide, rgba.data());
}

TEST_F(FrameTargetTest, ClearsAndFlipsWorldYUpToScreenRows) {
    engine::RenderContext& ctx = target().beginFrame(Color4B(10, 20, 30, 255));
    // A red square in the bottom-left corner of the world.
    fillRect(ctx, Rect(0, 0, 20, 20), Color4B(255, 0, 0, 255));
    target().endFrame();
    const engine::Image frame = target().readPixels();
    ASSERT_EQ(frame.width(), 320);
    ASSERT_EQ(frame.height(), 240);
    // World heights 0 to 20 are rows 220 to 239, so row 235 is inside the square. Column 25 in the
    // same row is already past its right edge at 20.
    EXPECT_PRED3(colorNear, frame.pixelAt(5, 235), Color4B(255, 0, 0, 255), 0);  // bottom rows
    EXPECT_PRED3(colorNear, frame.pixelAt(5, 5), Color4B(10, 20, 30, 255), 0);    // top rows: clear colour
    EXPECT_PRED3(colorNear, frame.pixelAt(25, 235), Color4B(10, 20, 30, 255), 0);
}

TEST_F(FrameTargetTest, BlendsStraightAlphaAndModulatesTextures) {
    // Four texels of red, green, blue and alpha, the same opaque green in each, so the place where
    // the texture is sampled does not matter.
    const std::vector<uint8_t> green = {0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255};
    engine::Texture* texture = engine::Texture::createWithPixels(2, 2, green.data());
    ASSERT_NE(texture, nullptr);
    engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
    fillRect(ctx, Rect(0, 0, 100, 100), Color4B(255, 255, 255, 255));
    // Half-transparent blue over white.
    fillRect(ctx, Rect(0, 0, 50, 50), Color4B(0, 0, 255, 128));
    // The texture tinted by half: green 200 -> 100, at full opacity.
    fillRect(ctx, Rect(60, 0, 30, 30), Color4B(128, 128, 128, 255), texture);
    target().endFrame();
    const engine::Image frame = target().readPixels();
    // Row 215 is world height 24, inside the blue square. White keeps 127 parts of 255 under an
    // alpha of 128, so red and green fall to 127, while blue gets 128 + 127 = 255.
    EXPECT_PRED3(colorNear, frame.pixelAt(25, 215), Color4B(127, 127, 255, 255), 2);
    // Vertex colour multiplies the texel: 200 x 128 / 255 is about 100. The probe at (55, 160)
    // lies between the two smaller rectangles and must keep the pure white laid first.
    EXPECT_PRED3(colorNear, frame.pixelAt(75, 225), Color4B(0, 100, 0, 255), 2);
    EXPECT_PRED3(colorNear, frame.pixelAt(55, 160), Color4B(255, 255, 255, 255), 0);
}

TEST_F(FrameTargetTest, NestedClipsIntersect) {
    engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
    ctx.pushClip(Rect(0, 0, 100, 100));
    ctx.pushClip(Rect(50, 50, 100, 100));  // only (50..100, 50..100) survives
    fillRect(ctx, Rect(0, 0, 320, 240), Color4B(255, 255, 255, 255));
    // Removes only the inner clip, so the one from 0 to 100 still holds. The next clip, at 200,
    // has nothing in common with it and is therefore empty before the last one is pushed.
    ctx.popClip();
    ctx.pushClip(Rect(200, 200, 10, 10));
    ctx.pushClip(Rect(0, 0, 10, 10));      // disjoint: nothing
    fillRect(ctx, Rect(0, 0, 320, 240), Color4B(255, 0, 0, 255));
    ctx.popClip();
    ctx.popClip();
    ctx.popClip();
    target().endFrame();
    const engine::Image frame = target().readPixels();
    // Turns a world position into a picture position, so that the probes can be read against the
    // clip rectangles.
    auto world = [&](int x, int y) { return frame.pixelAt(x, 239 - y); };
    EXPECT_PRED3(colorNear, world(75, 75), Color4B(255, 255, 255, 255), 0);
    EXPECT_PRED3(colorNear, world(25, 75), Color4B(0, 0, 0, 255), 0);
    EXPECT_PRED3(colorNear, world(75, 25), Color4B(0, 0, 0, 255), 0);
    // Inside the second clip, which reaches 150, but outside the first, which ends at 100.
    EXPECT_PRED3(colorNear, world(120, 120), Color4B(0, 0, 0, 255), 0);
    // This point lies in the outermost and the innermost clip but not in the one between. It would
    // turn red if a new clip were cut with anything less than the whole stack.
    EXPECT_PRED3(colorNear, world(5, 5), Color4B(0, 0, 0, 255), 0);
    EXPECT_PRED3(colorNear, world(205, 205), Color4B(0, 0, 0, 255), 0);
    // Unbalanced pops are ignored, and the next frame starts unclipped.
    target().beginFrame(Color4B(0, 0, 0, 255)).popClip();
    // Drawn after a pop that had no matching push. The blue must reach column 300, far outside the
    // clips of the frame before.
    fillRect(target(), Rect(0, 0, 320, 240), Color4B(0, 0, 255, 255));
    target().endFrame();
    EXPECT_PRED3(colorNear, target().readPixels().pixelAt(300, 10), Color4B(0, 0, 255, 255), 0);
}

TEST_F(FrameTargetTest, StretchedPixelsSurviveClipsAndFrameEdges) {
    // The game draws its lines and stencils as a one-pixel picture stretched
    // to size; cut by a clip or by the edge of the frame they must still show.
    const uint8_t white[4] = {255, 255, 255, 255};
    // With a single texel there is nothing to cut down to: a piece computed in whole texels could
    // come out empty, and the line would vanish.
    engine::Texture* dot = engine::Texture::createWithPixels(1, 1, white);
    engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
    fillRect(ctx, Rect(-100, 10, 600, 2), Color4B(255, 255, 255, 255), dot);  // beyond both edges
    ctx.pushClip(Rect(50, 0, 50, 240));
    fillRect(ctx, Rect(0, 100, 320, 2), Color4B(255, 255, 255, 255), dot);
    ctx.popClip();
    target().endFrame();
    const engine::Image frame = target().readPixels();
    // The line fills world heights 10 to 12, which are rows 228 and 229. The columns are the
    // first, a middle one and the last of the frame.
    for (int x : {0, 160, 319}) EXPECT_PRED3(colorNear, frame.pixelAt(x, 229), Color4B(255, 255, 255, 255), 0) << x;
    // Heights 100 to 102 are rows 138 and 139. The clip leaves columns 50 to 99 of the line, so 75
    // is painted while 40 and 110 are not.
    EXPECT_PRED3(colorNear, frame.pixelAt(75, 139), Color4B(255, 255, 255, 255), 0);
    EXPECT_PRED3(colorNear, frame.pixelAt(40, 139), Color4B(0, 0, 0, 255), 0);
    EXPECT_PRED3(colorNear, frame.pixelAt(110, 139), Color4B(0, 0, 0, 255), 0);
}

TEST_F(FrameTargetTest, PicturesLargerThanTheFrameKeepTheirTextureMapping) {
    // A splash scaled past the screen edges, upright and mirrored: every
    // screen pixel must show the texel that lies under it.
    engine::Texture* gradient = makeGradient();
    ASSERT_NE(gradient, nullptr);
    struct Case {
        Rect world;
        bool mirrored;
    };
    // The first two rectangles pass the frame on all four sides, the second one mirrored. The
    // third fits inside and is drawn uncut.
    for (const Case& c : {Case{Rect(-100, -80, 520, 400), false}, Case{Rect(-60, -150, 450, 420), true},
                          Case{Rect(40, 30, 200, 150), false}}) {
        engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
        // Mirroring swaps the u of the left and right corners and leaves the positions alone.
        const float u0 = c.mirrored ? 1.0f : 0.0f, u1 = c.mirrored ? 0.0f : 1.0f;
        const Rect& r = c.world;
        const Color4B white(255, 255, 255, 255);
        const Vertex quad[4] = {{Vec2(r.getMinX(), r.getMinY()), Vec2(u0, 1), white},
                                {Vec2(r.getMaxX(), r.getMinY()), Vec2(u1, 1), white},
                                {Vec2(r.getMinX(), r.getMaxY()), Vec2(u0, 0), white},
                                {Vec2(r.getMaxX(), r.getMaxY()), Vec2(u1, 0), white}};
        ctx.drawQuad(gradient, quad);
        target().endFrame();
        const engine::Image frame = target().readPixels();
        for (int sy = 5; sy < 240; sy += 23) {
            for (int sx = 3; sx < 320; sx += 29) {
                // A pixel is judged at its centre, hence the half, and the row is turned into a
                // world height.
                const float wx = sx + 0.5f, wy = 240 - (sy + 0.5f);
                // Matters for the rectangle that is smaller than the frame: sample points beside
                // it show the clear colour and have no texel to compare with.
                if (!r.containsPoint(Vec2(wx, wy))) continue;
                // For the first rectangle and pixel (3, 5), u = 103.5 / 520 = 0.199, which is
                // texel 12 and red 48; v = (320 - 234.5) / 400 = 0.214, which is texel 13 and
                // green 52.
                float u = (wx - r.getMinX()) / r.size.width;
                if (c.mirrored) u = 1 - u;
                const float v = (r.getMaxY() - wy) / r.size.height;
                // Keeps the index within the texture should u or v come out as 1, which would name
                // texel 64.
                const int tx = std::min(kSide - 1, static_cast<int>(u * kSide));
                const int ty = std::min(kSide - 1, static_cast<int>(v * kSide));
                // One texel of slack on each axis for where a pixel centre falls.
                const Color4B got = frame.pixelAt(sx, sy);
                // Neighbouring texels differ by 4, so a tolerance of 5 accepts one texel of error
                // and a rounding step, but not two texels.
                EXPECT_NEAR(got.r, tx * 4, 5) << sx << "," << sy << (c.mirrored ? " mirrored" : "");
                EXPECT_NEAR(got.g, ty * 4, 5) << sx << "," << sy << (c.mirrored ? " mirrored" : "");
            }
        }
    }
}

TEST_F(FrameTargetTest, TurnedPicturesCutByTheFrameKeepTheirTextureMapping) {
    engine::Texture* gradient = makeGradient();
    ASSERT_NE(gradient, nullptr);
    // A 400 x 400 picture turned by 30 degrees about the frame's centre, so
    // all four of its corners lie outside the 320 x 240 frame.
    const float angle = 0.5235988f, c = std::cos(angle), s = std::sin(angle), half = 200;
    const Vec2 centre(160, 120);
    // Turns an offset from the centre anticlockwise, y being up, and moves it to the centre of the
    // frame. The corner (-200, -200), for instance, lands near (87, -153), below the frame.
    const auto corner = [&](float x, float y) { return centre + Vec2(c * x - s * y, s * x + c * y); };
    const Color4B white(255, 255, 255, 255);
    const Vertex quad[4] = {{corner(-half, -half), Vec2(0, 1), white},
                            {corner(half, -half), Vec2(1, 1), white},
                            {corner(-half, half), Vec2(0, 0), white},
                            {corner(half, half), Vec2(1, 0), white}};
    engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
    ctx.drawQuad(gradient, quad);
    target().endFrame();
    const engine::Image frame = target().readPixels();
    for (int sy = 5; sy < 240; sy += 23) {
        for (int sx = 3; sx < 320; sx += 29) {
            const Vec2 d = Vec2(sx + 0.5f, 240 - (sy + 0.5f)) - centre;
            // The inverse of the turn in corner: the same cosine and sine with the sign of the
            // sine swapped. No test for points outside the picture is needed, because the frame's
            // corners are 200 from its centre and the picture's sides are just as far.
            const float lx = c * d.x + s * d.y, ly = -s * d.x + c * d.y;  // back into the picture
            const float u = (lx + half) / (2 * half), v = (half - ly) / (2 * half);
            const int tx = std::min(kSide - 1, static_cast<int>(u * kSide));
            const int ty = std::min(kSide - 1, static_cast<int>(v * kSide));
            const Color4B got = frame.pixelAt(sx, sy);
            // Wider than in the upright case: 9 allows two texels of 4 and a rounding step, as a
            // turned picture moves along both texture axes from pixel to pixel.
            EXPECT_NEAR(got.r, tx * 4, 9) << sx << "," << sy;
            EXPECT_NEAR(got.g, ty * 4, 9) << sx << "," << sy;
        }
    }
}

TEST_F(FrameTargetTest, TexturesOutliveTheirRenderer) {
    // Made before any renderer, drawn on one, then on its successor.
    const std::vector<uint8_t> red = {255, 0, 0, 255};
    engine::Texture* texture = engine::Texture::createWithPixels(1, 1, red.data());
    // The texture has to last through both rounds, so the test holds a reference of its own and
    // releases it after the second.
    texture->retain();
    for (int round = 0; round < 2; ++round) {
        // SDL textures belong to the renderer that made them, so in the second round nothing the
        // first renderer held for this texture can be used again.
        createTarget(64, 64);
        engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
        fillRect(ctx, Rect(0, 0, 64, 64), Color4B(255, 255, 255, 255), texture);
        target().endFrame();
        EXPECT_PRED3(colorNear, target().readPixels().pixelAt(32, 32), Color4B(255, 0, 0, 255), 0) << round;
    }
    texture->release();
}

TEST_F(FrameTargetTest, BatchesRunsOfOneTexture) {
    const std::vector<uint8_t> white(4 * 4, 255);
    // The two textures have equal pixels but are separate objects, and it is the object that
    // decides whether a run goes on.
    engine::Texture* a = engine::Texture::createWithPixels(2, 2, white.data());
    engine::Texture* b = engine::Texture::createWithPixels(2, 2, white.data());
    engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
    // Quads 2 wide at steps of 3 end at 299, so all hundred are on the 320-pixel frame and none is
    // dropped.
    for (int i = 0; i < 100; ++i) fillRect(ctx, Rect(i * 3.0f, 0, 2, 2), Color4B(255, 255, 255, 255), a);
    // Off the screen: dropped, so it does not split the run.
    fillRect(ctx, Rect(-50, 300, 10, 10), Color4B(255, 255, 255, 255), b);
    for (int i = 0; i < 100; ++i) fillRect(ctx, Rect(i * 3.0f, 4, 2, 2), Color4B(255, 255, 255, 255), a);
    for (int i = 0; i < 100; ++i) fillRect(ctx, Rect(i * 3.0f, 10, 2, 2), Color4B(255, 255, 255, 255), b);
    ctx.pushClip(Rect(0, 0, 100, 100));  // a clip change ends a batch too
    // Same texture as the run before it, so the clip alone can be what starts a new batch.
    fillRect(ctx, Rect(0, 20, 2, 2), Color4B(255, 255, 255, 255), b);
    ctx.popClip();
    target().endFrame();
    // One batch for both runs of a, one for the run of b and one for the clipped quad. If the
    // off-screen quad counted, a would be split around it and the total would be 5.
    EXPECT_EQ(target().lastFrameBatchCount(), 3);
}

TEST_F(FrameTargetTest, RefusesBadInputWithoutDrawing) {
    // A size with a zero side yields no target, and neither does a null window.
    EXPECT_EQ(engine::SdlFrameTarget::createHeadless(0, 10), nullptr);
    EXPECT_EQ(engine::SdlFrameTarget::createWindowed(nullptr), nullptr);
    engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
    const Vertex tri[3] = {{Vec2(0, 0), Vec2(0, 0), Color4B()}, {Vec2(300, 0), Vec2(0, 0), Color4B()},
                           {Vec2(0, 200), Vec2(0, 0), Color4B()}};
    // The first two indices are valid, but 7 is past the three vertices, so the triangle cannot be
    // drawn.
    const int bad[3] = {0, 1, 7};
    ctx.drawTriangles(nullptr, tri, 3, bad, 3);
    target().endFrame();
    EXPECT_PRED3(colorNear, target().readPixels().pixelAt(10, 230), Color4B(0, 0, 0, 255), 0);
}

TEST_F(FrameTargetTest, CapturesTheFrameAsOpaquePng) {
    engine::RenderContext& ctx = target().beginFrame(Color4B(0, 0, 0, 255));
    fillRect(ctx, Rect(0, 0, 320, 120), Color4B(0, 255, 0, 255));
    target().endFrame();
    const std::string path = tempDir() + "shot.png";
    ASSERT_TRUE(target().captureToPng(path));
    engine::Image shot;
    ASSERT_TRUE(shot.initWithFile(path));
    EXPECT_EQ(shot.width(), 320);
    // The green covers the lower half of the world, which is rows 120 to 239 of the saved picture:
    // row 200 is green and row 20 keeps the clear colour.
    EXPECT_PRED3(colorNear, shot.pixelAt(10, 200), Color4B(0, 255, 0, 255), 0);
    EXPECT_PRED3(colorNear, shot.pixelAt(10, 20), Color4B(0, 0, 0, 255), 0);
    // A folder cannot be made under a plain file.
    EXPECT_FALSE(target().captureToPng(path + "/shot.png"));
}

TEST_F(FrameTargetTest, WindowedTargetGivesTheHeadlessPicture) {
    // ctest runs with SDL's dummy video driver: a window without a display.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("frame", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
    if (!window) {
        // Video was started successfully just above, so it is shut down again before the test is
        // skipped.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    const std::vector<uint8_t> checker = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    engine::Texture* texture = engine::Texture::createWithPixels(2, 2, checker.data());
    // Both targets run the same drawing: a stretched texture, then a half-transparent rectangle
    // that overlaps it, so sampling, blending and order are compared together.
    auto paint = [&](engine::SdlFrameTarget& t) {
        engine::RenderContext& ctx = t.beginFrame(Color4B(20, 20, 20, 255));
        fillRect(ctx, Rect(40, 40, 200, 160), Color4B(255, 255, 255, 255), texture);
        fillRect(ctx, Rect(0, 0, 100, 100), Color4B(0, 0, 0, 128));
        t.endFrame();
    };
    {
        // Lives in an inner block so that the target and its renderer are gone before the window
        // beneath them is destroyed.
        auto windowed = engine::SdlFrameTarget::createWindowed(window);
        ASSERT_TRUE(windowed);
        EXPECT_FALSE(windowed->isHeadless());
        EXPECT_EQ(windowed->pixelSize(), engine::Size(320, 240));
        // Asked for before painting, because the pixels are read after endFrame, when the frame
        // has already been handed to the window.
        windowed->setKeepFrames(true);
        paint(*windowed);
        paint(target());
        const engine::Image a = windowed->readPixels();
        const engine::Image b = target().readPixels();
        ASSERT_EQ(a.width(), b.width());
        for (int y = 5; y < 240; y += 10) {
            for (int x = 5; x < 320; x += 10) {
                // A fatal check, so that two pictures that differ throughout report the first bad
                // point instead of up to 768 of them.
                ASSERT_PRED3(colorNear, a.pixelAt(x, y), b.pixelAt(x, y), 2) << x << "," << y;
            }
        }
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
