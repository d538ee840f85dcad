// Stretched pictures are copied from scaled copies once they have been drawn
// on an earlier frame: the copies must leave the pixels as drawing them
// stretched would (up to the blend's rounding), and the cache that holds
// them must reuse, drop and bound them.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/internal/scaled_picture_cache.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/render/texture.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::ScaledPictureCache;
using engine::ScaledPictureKey;
using engine::Vec2;
using engine::Vertex;
using Verdict = ScaledPictureCache::Verdict;

// A rounded square on a clear ground with a soft edge and a gradient, as the
// board's cells and clue backgrounds are.
engine::Texture* makeCell() {
    // The corner centres lie 6 texels in, at 6 and 22, and dx and dy are zero between them. Texel
    // (0, 6) has dx 6 and d2 36, so its alpha is 120; texel (0, 0) has d2 72 and is clear. Colours
    // stay within a byte: 28 * 8 is 224.
    constexpr int kSide = 29;
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &rgba[(y * kSide + x) * 4];
            const int dx = std::max({0, 6 - x, x - (kSide - 7)});
            const int dy = std::max({0, 6 - y, y - (kSide - 7)});
            const int d2 = dx * dx + dy * dy;
            p[0] = static_cast<uint8_t>(x * 8);
            p[1] = static_cast<uint8_t>(y * 8);
            p[2] = 60;
            p[3] = d2 <= 25 ? 255 : d2 <= 36 ? 120 : 0;
        }
    }
    return engine::Texture::createWithPixels(kSide, kSide, rgba.data());
}

struct Placed {
    Rect area;
    Color4B tint;
    bool mirrored;  // upside down, as on the board's flipped layer
};

class ScaledPictureTest : public test_support::RenderFixture {
protected:
    // Draws one whole frame and reads it back. Each call counts as a new frame for the target, so
    // the number of earlier calls with the same quads decides whether they are drawn stretched or
    // copied.
    std::vector<uint8_t> frame(const engine::Texture* picture, const std::vector<Placed>& placed) {
        engine::RenderContext& ctx = target().beginFrame(Color4B(30, 160, 90, 255));
        for (const Placed& p : placed) {
            // World y points up while v = 0 is the picture's first row, so an upright picture has
            // v = 1 at its lower edge; mirroring swaps the two.
            const float top = p.mirrored ? 1.0f : 0.0f, bottom = 1.0f - top;
            const Rect& r = p.area;
            const Vertex quad[4] = {
                {Vec2(r.getMinX(), r.getMinY()), Vec2(0, bottom), p.tint},
                {Vec2(r.getMaxX(), r.getMinY()), Vec2(1, bottom), p.tint},
                {Vec2(r.getMinX(), r.getMaxY()), Vec2(0, top), p.tint},
                {Vec2(r.getMaxX(), r.getMaxY()), Vec2(1, top), p.tint},
            };
            ctx.drawQuad(picture, quad);
        }
        target().endFrame();
        return target().readPixels().rgba();
    }
};

// Zero means identical frames. Both must have the same size, since the index runs over the first
// one only; the bytes are widened to int so that a negative difference survives until abs.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

TEST_F(ScaledPictureTest, CopiesLeaveThePixelsOfStretchedDrawing) {
    engine::Texture* cell = makeCell();
    cell->retain();
    const Color4B white(255, 255, 255, 255);
    const std::vector<Placed> placed = {
        {Rect(10, 10, 23.4f, 23.4f), white, false},              // shrunk, fractional size
        {Rect(40.3f, 12.7f, 17.55f, 17.55f), white, true},       // mirrored, fractional place
        {Rect(70.5f, 8.25f, 61, 47), Color4B(200, 40, 40, 255), false},  // enlarged and tinted
        {Rect(140, 30, 20, 20), Color4B(255, 255, 255, 100), true},      // see-through
        {Rect(170.9f, 100.1f, 12.2f, 30.6f), white, false},      // stretched unevenly
    };
    // First sight of every quad: nothing may have been copied yet, which makes this the reference
    // picture.
    const std::vector<uint8_t> direct = frame(cell, placed);
    EXPECT_EQ(target().scaledCopyCount(), 0);
    // The comma runs two frames and keeps the last: the second frame of these quads makes the
    // copies and the third finds them ready.
    const std::vector<uint8_t> copied = (frame(cell, placed), frame(cell, placed));
    EXPECT_EQ(target().scaledCopyCount(), static_cast<int>(placed.size()));
    EXPECT_LE(largestDifference(direct, copied), 2);
    // Moved by a fraction, each is drawn anew and then copied anew.
    std::vector<Placed> moved = placed;
    // The size stays as it was and just the place changes, so a copy reused from the old place
    // would show up as a difference from the fresh drawing.
    for (Placed& p : moved) p.area.origin.x += 0.37f;
    const std::vector<uint8_t> movedDirect = frame(cell, moved);
    const std::vector<uint8_t> movedCopied = frame(cell, moved);
    EXPECT_LE(largestDifference(movedDirect, movedCopied), 2);
    // Without a visible move the comparison above would pass even if the old copies were used.
    EXPECT_NE(largestDifference(direct, movedDirect), 0);  // the move shows
    cell->release();
}

TEST_F(ScaledPictureTest, PicturesAtTheirOwnSizeAreNotCopied) {
    engine::Texture* cell = makeCell();
    // 29 by 29 is the size makeCell gives the texture, so nothing is stretched. Three frames are
    // enough for a stretched picture to have got its copy.
    const std::vector<Placed> placed = {{Rect(10, 10, 29, 29), Color4B(255, 255, 255, 255), false}};
    for (int i = 0; i < 3; ++i) frame(cell, placed);
    EXPECT_EQ(target().scaledCopyCount(), 0);
}

// Tries the cache without a frame target: the tests pass frame numbers by hand and give it blank
// textures. Each cache is local to its test, so its textures are gone before TearDown destroys the
// renderer they belong to.
class ScaledPictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // The content is never looked at; only the size counts, at 4 bytes a pixel. The caller hands
    // the ownership on to keep().
    engine::sdl::TexturePtr copyOf(const ScaledPictureKey& key) {
        return engine::sdl::TexturePtr(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                         SDL_TEXTUREACCESS_TARGET, key.width, key.height));
    }
    // Keys differ just in size and in the place of the last corner. With `shift` two keys can have
    // the same width and height, and so the same cost in bytes, yet be different pictures to the
    // cache.
    static ScaledPictureKey key(int width, int height, float shift = 0) {
        ScaledPictureKey k;
        k.texture = 7;
        k.width = width;
        k.height = height;
        k.corners[3].position = Vec2(static_cast<float>(width) - shift, static_cast<float>(height));
        return k;
    }
    // Seen on `frame`, made on the next one; the frame after that.
    unsigned make(ScaledPictureCache& cache, const ScaledPictureKey& k, unsigned frame) {
        // The key must be new to the cache, or the first answer would not be Draw. Starting at
        // frame 1, it is seen on 1, made on 2, and 3 is returned as the next frame to use.
        EXPECT_EQ(cache.find(k, frame).verdict, Verdict::Draw);
        EXPECT_EQ(cache.find(k, frame + 1).verdict, Verdict::Make);
        cache.keep(k, copyOf(k));
        return frame + 2;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ScaledPictureCacheTest, ACopyIsMadeOnTheSecondFrameAndReused) {
    ScaledPictureCache cache;
    const ScaledPictureKey k = key(20, 30);
    EXPECT_EQ(cache.find(k, 1).verdict, Verdict::Draw);
    EXPECT_EQ(cache.find(k, 1).verdict, Verdict::Draw);  // twice in one frame is still first sight
    EXPECT_EQ(cache.find(k, 2).verdict, Verdict::Make);
    cache.keep(k, copyOf(k));
    const ScaledPictureCache::Answer hit = cache.find(k, 3);
    EXPECT_EQ(hit.verdict, Verdict::Copy);
    EXPECT_NE(hit.copy, nullptr);
    EXPECT_EQ(cache.find(key(20, 30, 0.25f), 3).verdict, Verdict::Draw);  // a fraction elsewhere is another copy
    EXPECT_EQ(cache.copies(), 1u);
    EXPECT_EQ(cache.bytes(), 20u * 30u * 4u);
}

TEST_F(ScaledPictureCacheTest, TheOldSizeGoesAfterAZoom) {
    ScaledPictureCache cache;
    const ScaledPictureKey before = key(20, 20), after = key(26, 26);
    // `before` is made on frames 1 and 2 and found last on 3; `after` is made on 4 and 5, so the
    // loop runs from frame 6 to 45.
    unsigned frame = make(cache, before, 1);
    cache.age(frame);
    EXPECT_EQ(cache.find(before, frame).verdict, Verdict::Copy);
    frame = make(cache, after, frame + 1);
    EXPECT_EQ(cache.copies(), 2u);
    // Asking for `after` on each frame keeps it in use while `before` goes unasked, so age() may
    // drop only the latter.
    for (int i = 0; i < 40; ++i, ++frame) {
        EXPECT_EQ(cache.find(after, frame).verdict, Verdict::Copy);
        cache.age(frame);
    }
    EXPECT_EQ(cache.copies(), 1u);
    EXPECT_EQ(cache.bytes(), 26u * 26u * 4u);
    EXPECT_EQ(cache.find(before, frame).verdict, Verdict::Draw);  // forgotten: seen afresh
}

TEST_F(ScaledPictureCacheTest, CopiesStayUnderTheMemoryBound) {
    // Room for exactly two copies of 16 by 16, at 1024 bytes each. The three keys differ by shift
    // alone, so a and b fill the 2048 bytes and c finds none left.
    ScaledPictureCache cache(2 * 16 * 16 * 4);
    const ScaledPictureKey a = key(16, 16), b = key(16, 16, 1), c = key(16, 16, 2);
    unsigned frame = make(cache, a, 1);
    frame = make(cache, b, frame);
    EXPECT_EQ(cache.find(c, frame).verdict, Verdict::Draw);
    EXPECT_EQ(cache.find(c, frame + 1).verdict, Verdict::Draw);  // no room: drawn as usual
    EXPECT_EQ(cache.bytes(), 2u * 16u * 16u * 4u);
    // Room made by a copy that went out of use.
    for (int i = 0; i < 40; ++i, ++frame) {
        // b and c are asked for on each frame but a is not, so a is the one to age out. The
        // answers are ignored and no copy of c is kept, which is why c is still to be made after
        // the loop.
        cache.find(b, frame);
        cache.find(c, frame);
        cache.age(frame);
    }
    EXPECT_EQ(cache.find(c, frame).verdict, Verdict::Make);
}

TEST_F(ScaledPictureCacheTest, ARefusedCopyIsNotAskedForAgain) {
    ScaledPictureCache cache;
    const ScaledPictureKey k = key(8, 8);
    cache.find(k, 1);
    EXPECT_EQ(cache.find(k, 2).verdict, Verdict::Make);
    // A null texture tells the cache that the copy could not be made. It must then answer Draw, or
    // each later frame would try again in vain.
    cache.keep(k, nullptr);
    EXPECT_EQ(cache.find(k, 3).verdict, Verdict::Draw);
    EXPECT_EQ(cache.copies(), 0u);
}

}  // namespace
