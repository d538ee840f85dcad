// Stretched pictures the frame target has no scaled copy of (a zoom in
// progress) are drawn straight into the frame's pixels: the frame must be
// the one SDL's software renderer draws from the same triangles, to the bit,
// whatever the size, place (the target moves quads to whole pixels; the
// blit alone is tried at fractions too), corner order, mirroring, tint and
// transparency.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/internal/sdl_handles.h"
#include "engine/render/internal/stretched_blit.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/render/texture.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using engine::Vertex;

constexpr int kTexW = 53, kTexH = 41;
const Color4B kGround(40, 90, 160, 255);

// Texels of every kind the renderer treats apart: clear, opaque and
// see-through; `opaque` makes all of them opaque.
std::vector<uint8_t> texels(bool opaque) {
    std::mt19937 random(7);
    std::vector<uint8_t> rgba(kTexW * kTexH * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>(random());
        const unsigned kind = random() % 3;
        rgba[i + 3] = opaque || kind == 1 ? 255 : kind == 0 ? 0 : static_cast<uint8_t>(random());
    }
    return rgba;
}

// The texels and a texture of them, held for the test.
struct Picture {
    explicit Picture(bool opaque)
        : rgba(texels(opaque)), texture(engine::Texture::createWithPixels(kTexW, kTexH, rgba.data())) {
        texture->retain();
    }
    ~Picture() { texture->release(); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const std::vector<uint8_t> rgba;
    engine::Texture* const texture;
};

struct Quad {
    float x, y, w, h;     // world pixels, y up
    int u, v, uw, vh;     // texels
    bool mirrorX, mirrorY;  // the texture over the rectangle
    bool turnX, turnY;      // the corners' order, as a node flipped along either axis gives them
    Color4B tint;
};

// Corners in the order a node gives them: its bottom-left, bottom-right,
// top-left and top-right, which a flip of the node moves about the screen.
std::vector<Vertex> corners(const Quad& q) {
    float u0 = static_cast<float>(q.u) / kTexW, u1 = static_cast<float>(q.u + q.uw) / kTexW;
    float v0 = static_cast<float>(q.v) / kTexH, v1 = static_cast<float>(q.v + q.vh) / kTexH;
    if (q.mirrorX) std::swap(u0, u1);
    if (q.mirrorY) std::swap(v0, v1);
    std::vector<Vertex> out;
    for (int k = 0; k < 4; ++k) {
        const bool right = ((k & 1) != 0) != q.turnX, top = ((k & 2) != 0) != q.turnY;
        out.push_back({Vec2(right ? q.x + q.w : q.x, top ? q.y + q.h : q.y), Vec2(right ? u1 : u0, top ? v0 : v1),
                       q.tint});
    }
    return out;
}

std::vector<Quad> randomQuads(int count, unsigned seed, int width, int height, bool wholePixels) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Quad> quads;
    while (static_cast<int>(quads.size()) < count) {
        Quad q{};
        q.w = 2 + unit(random) * 90;
        q.h = 2 + unit(random) * 90;
        if (random() % 3 == 0) q.w = static_cast<float>(static_cast<int>(q.w));  // whole widths too
        q.x = unit(random) * (static_cast<float>(width) - q.w - 1);
        q.y = unit(random) * (static_cast<float>(height) - q.h - 1);
        if (wholePixels) {
            for (float* f : {&q.x, &q.y, &q.w, &q.h}) *f = static_cast<float>(static_cast<int>(*f));
        }
        q.u = static_cast<int>(random() % (kTexW - 1));
        q.v = static_cast<int>(random() % (kTexH - 1));
        q.uw = 1 + static_cast<int>(random() % static_cast<unsigned>(kTexW - q.u));
        q.vh = 1 + static_cast<int>(random() % static_cast<unsigned>(kTexH - q.v));
        q.mirrorX = random() % 2 == 0;
        q.mirrorY = random() % 2 == 0;
        q.turnX = random() % 2 == 0;
        q.turnY = random() % 2 == 0;
        switch (random() % 4) {
            case 0: q.tint = Color4B(255, 255, 255, 255); break;
            case 1: q.tint = Color4B(255, 255, 255, static_cast<uint8_t>(random())); break;
            case 2: q.tint = Color4B(static_cast<uint8_t>(random()), 200, 90, 255); break;
            default:
                q.tint = Color4B(static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                 static_cast<uint8_t>(random()), static_cast<uint8_t>(random()));
        }
        quads.push_back(q);
    }
    return quads;
}

bool allOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

class StretchedBlitTest : public test_support::RenderFixture {
protected:
    // The frame target's first frame of the quads (nothing copied yet).
    std::vector<uint8_t> drawnByTarget(engine::Texture* picture, const std::vector<Quad>& quads) {
        createTarget(width(), height());  // no copies left from an earlier frame
        engine::RenderContext& ctx = target().beginFrame(kGround);
        for (const Quad& q : quads) ctx.drawQuad(picture, corners(q).data());
        target().endFrame();
        EXPECT_EQ(target().scaledCopyCount(), 0);
        return target().readPixels().rgba();
    }

    // The same triangles through SDL's software renderer, one call each;
    // with `blit`, those the blit takes are drawn by it instead, the way the
    // target draws them.
    std::vector<uint8_t> drawnBySdl(const std::vector<uint8_t>& rgba, const std::vector<Quad>& quads,
                                    const engine::Texture* blit = nullptr) {
        engine::sdl::SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, engine::kFramePixelFormat));
        engine::sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
        // Uploaded as the target uploads its textures.
        std::vector<uint8_t> uploaded(rgba.size());
        SDL_ConvertPixels(kTexW, kTexH, SDL_PIXELFORMAT_RGBA32, rgba.data(), kTexW * 4, engine::kFramePixelFormat,
                          uploaded.data(), kTexW * 4);
        engine::sdl::TexturePtr texture(
            SDL_CreateTexture(renderer.get(), engine::kFramePixelFormat, SDL_TEXTUREACCESS_STATIC, kTexW, kTexH));
        SDL_UpdateTexture(texture.get(), nullptr, uploaded.data(), kTexW * 4);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer.get(), kGround.r, kGround.g, kGround.b, kGround.a);
        SDL_RenderClear(renderer.get());
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        const SDL_Rect whole{0, 0, width(), height()};
        const bool opaqueTexels = allOpaque(rgba);
        for (const Quad& q : quads) {
            SDL_Vertex sdl[4];
            const std::vector<Vertex> world = corners(q);
            for (size_t i = 0; i < 4; ++i) {
                sdl[i].position = SDL_FPoint{world[i].position.x, static_cast<float>(height()) - world[i].position.y};
                sdl[i].color = SDL_Color{q.tint.r, q.tint.g, q.tint.b, q.tint.a};
                sdl[i].tex_coord = SDL_FPoint{world[i].uv.x, world[i].uv.y};
            }
            const bool blend = !(opaqueTexels && q.tint.a == 255);
            const std::optional<engine::StretchedQuad> stretched =
                blit ? engine::stretchedQuadOf(*blit, sdl, indices, blend, whole, width(), height()) : std::nullopt;
            if (stretched) {
                SDL_RenderFlush(renderer.get());
                engine::blitStretched(*blit, *stretched, surface.get());
            } else {
                SDL_RenderGeometry(renderer.get(), texture.get(), sdl, 4, indices, 6);
            }
        }
        SDL_RenderFlush(renderer.get());
        std::vector<uint8_t> pixels(static_cast<size_t>(width()) * height() * 4);
        SDL_ConvertPixels(width(), height(), surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, pixels.data(), width() * 4);
        return pixels;
    }
};

int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); i += 4) count += !std::equal(&a[i], &a[i] + 4, &b[i]);
    return count;
}

std::string describe(const Quad& q) {
    std::ostringstream out;
    out << "quad at " << q.x << "," << q.y << " size " << q.w << "x" << q.h << " texels " << q.u << "," << q.v
        << " " << q.uw << "x" << q.vh << " mirrored " << q.mirrorX << q.mirrorY << " turned " << q.turnX << q.turnY
        << " tint " << int(q.tint.r) << "," << int(q.tint.g) << "," << int(q.tint.b) << "," << int(q.tint.a);
    return out.str();
}

struct TexelCase {
    const char* name;
    bool opaqueTexels;
    unsigned seed;
};
const TexelCase kTexelCases[] = {{"see-through texels", false, 1}, {"opaque texels", true, 2}};

TEST_F(StretchedBlitTest, FramesAreThoseOfTheSoftwareRenderer) {
    // The blit alone anywhere, and the target at the whole pixels it moves
    // upright quads to, each against SDL drawing the same triangles.
    using Draw = std::function<std::vector<uint8_t>(const Picture&, const std::vector<Quad>&)>;
    struct Way {
        const char* name;
        bool wholePixels;
        unsigned seed;
        Draw draw;
    };
    const Way ways[] = {
        {"the blit", false, 0,
         [this](const Picture& p, const std::vector<Quad>& quads) { return drawnBySdl(p.rgba, quads, p.texture); }},
        {"the target", true, 10,
         [this](const Picture& p, const std::vector<Quad>& quads) { return drawnByTarget(p.texture, quads); }},
    };
    for (const Way& way : ways) {
        for (const TexelCase& c : kTexelCases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            const Picture held(c.opaqueTexels);
            // One at a time, so that no quad hides another's differences.
            for (const Quad& q : randomQuads(200, c.seed + way.seed, width(), height(), way.wholePixels)) {
                const std::vector<Quad> one{q};
                ASSERT_EQ(differingPixels(way.draw(held, one), drawnBySdl(held.rgba, one)), 0) << describe(q);
            }
            // Many over each other, as a board's layers are.
            const std::vector<Quad> pile = randomQuads(60, c.seed + way.seed + 20, width(), height(), way.wholePixels);
            EXPECT_EQ(differingPixels(way.draw(held, pile), drawnBySdl(held.rgba, pile)), 0);
        }
    }
}

TEST_F(StretchedBlitTest, QuadsCutByTheClipOrTheFrameDrawAsThroughTheRenderer) {
    // Quads anywhere, many reaching out of the clip or off the frame, where
    // the target cuts them before they are drawn.
    struct ClipCase {
        const char* name;
        engine::Rect clip;
    };
    const ClipCase clips[] = {{"no clip", engine::Rect()},
                              {"inner clip", engine::Rect(37, 21, 190, 150)},
                              {"clip over the frame's edge", engine::Rect(-20, 100, 200, 300)}};
    for (const TexelCase& c : kTexelCases) {
        const Picture held(c.opaqueTexels);
        engine::Texture* picture = held.texture;
        std::vector<Quad> quads = randomQuads(120, c.seed + 30, width(), height(), true);
        for (size_t i = 0; i < quads.size(); ++i) {
            // Larger and moved over the edges, whole pixels as the target draws them.
            Quad& q = quads[i];
            q.w = q.w * 2 + 10;
            q.h = q.h * 2 + 10;
            q.x -= static_cast<float>(i % 5) * 20;
            q.y -= static_cast<float>(i % 3) * 30;
        }
        for (const ClipCase& clip : clips) {
            SCOPED_TRACE(std::string(c.name) + ", " + clip.name);
            std::vector<uint8_t> frames[2];
            for (int direct = 0; direct < 2; ++direct) {
                createTarget(width(), height());
                target().setDrawsDirectly(direct == 1);
                engine::RenderContext& ctx = target().beginFrame(kGround);
                const bool clipped = clip.clip.size.width > 0;
                if (clipped) ctx.pushClip(clip.clip);
                for (const Quad& q : quads) ctx.drawQuad(picture, corners(q).data());
                if (clipped) ctx.popClip();
                target().endFrame();
                frames[direct] = target().readPixels().rgba();
            }
            EXPECT_EQ(differingPixels(frames[0], frames[1]), 0);
        }
    }
}

TEST_F(StretchedBlitTest, AWindowDrawnInSoftwareGetsTheSameFrame) {
    // ctest runs with SDL's dummy video driver: a window without a display,
    // drawn by the software renderer into the window's surface.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("blit", 0, 0, width(), height(), SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    const Picture held(false);
    engine::Texture* picture = held.texture;
    std::vector<Quad> quads = randomQuads(80, 50, width(), height(), true);
    for (size_t i = 0; i < quads.size(); i += 2) quads[i].x -= 30;  // some over the edge
    std::vector<uint8_t> frames[2];
    bool software = false;
    for (int direct = 0; direct < 2; ++direct) {
        auto windowed = engine::SdlFrameTarget::createWindowed(window);
        ASSERT_TRUE(windowed);
        SDL_RendererInfo info;
        software = SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        windowed->setKeepFrames(true);
        windowed->setDrawsDirectly(direct == 1);
        engine::RenderContext& ctx = windowed->beginFrame(kGround);
        ctx.pushClip(engine::Rect(20, 15, 250, 200));
        for (const Quad& q : quads) ctx.drawQuad(picture, corners(q).data());
        ctx.popClip();
        windowed->endFrame();
        frames[direct] = windowed->readPixels().rgba();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!software) GTEST_SKIP() << "the window is drawn by a renderer that scales itself";
    ASSERT_FALSE(frames[0].empty());
    EXPECT_EQ(differingPixels(frames[0], frames[1]), 0);
}

}  // namespace
