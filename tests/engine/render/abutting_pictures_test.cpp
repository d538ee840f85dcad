// Pictures that share an edge, as the cells of a board do, leave no pixel
// between them at any fractional position or stretch: the first frame draws
// them, later frames copy them, and neither may open a seam.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sdl_frame_target.h"
#include "engine/render/texture.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using engine::Vertex;

const Color4B kGround(255, 255, 255, 255);

engine::Texture* makeOpaqueCell() {
    constexpr int kSide = 40;
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 0;
        rgba[i + 1] = 0;
        rgba[i + 2] = 0;
        rgba[i + 3] = 255;
    }
    return engine::Texture::createWithPixels(kSide, kSide, rgba.data());
}

class AbuttingPicturesTest : public test_support::RenderFixture {
protected:
    // A block of cells x cells pictures of `side` pixels from (x0, y0), mirrored
    // upside down as on the board's flipped layer.
    void drawBlock(const engine::Texture* cell, float x0, float y0, float side, int cells) {
        engine::RenderContext& ctx = target().beginFrame(kGround);
        for (int row = 0; row < cells; ++row) {
            for (int column = 0; column < cells; ++column) {
                const float left = x0 + side * column, bottom = y0 + side * row;
                const Vertex quad[4] = {
                    {Vec2(left, bottom), Vec2(0, 0), Color4B(255, 255, 255, 255)},
                    {Vec2(left + side, bottom), Vec2(1, 0), Color4B(255, 255, 255, 255)},
                    {Vec2(left, bottom + side), Vec2(0, 1), Color4B(255, 255, 255, 255)},
                    {Vec2(left + side, bottom + side), Vec2(1, 1), Color4B(255, 255, 255, 255)},
                };
                ctx.drawQuad(cell, quad);
            }
        }
        target().endFrame();
    }
};

TEST_F(AbuttingPicturesTest, NeighbouringCellsShareTheirBorderPixelAtEveryZoom) {
    engine::Texture* cell = makeOpaqueCell();
    ASSERT_NE(cell, nullptr);
    cell->retain();
    constexpr int kCells = 6;
    for (float side : {13.7f, 18.05f, 26.3f, 31.55f}) {
        for (float offset : {0.0f, 0.3f, 0.5f, 0.71f}) {
            const float x0 = 10 + offset, y0 = 7 + offset;
            for (int frame = 0; frame < 3; ++frame) {
                drawBlock(cell, x0, y0, side, kCells);
                const engine::Image shot = target().readPixels();
                // Every pixel well inside the block is painted (world rows
                // run up, the shot's rows down).
                const float end = side * kCells;
                int unpainted = 0;
                for (int y = static_cast<int>(std::ceil(y0)) + 1; y < static_cast<int>(y0 + end) - 1; ++y) {
                    for (int x = static_cast<int>(std::ceil(x0)) + 1; x < static_cast<int>(x0 + end) - 1; ++x) {
                        if (shot.pixelAt(x, height() - 1 - y) != Color4B(0, 0, 0, 255)) ++unpainted;
                    }
                }
                EXPECT_EQ(unpainted, 0) << "cells of " << side << " from " << offset << ", frame " << frame;
            }
        }
    }
    cell->release();
}

}  // namespace
