/*
 * Draws a node tree or the director's running scene into an offscreen target and keeps the result
 * as an image for tests to sample. createTarget() supplies the target, each draw ends by reading
 * its pixels into frame_, and the sampling calls look only at frame_, so a draw has to come before
 * them. writePng() stands apart: it makes image files in the per-test folder that SetUp() creates
 * and TearDown() deletes.
 */
#include "tests/support/render_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

// The test support library has no SDL include path of its own; these headers
// find their siblings by relative include.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace test_support {

void RenderFixture::SetUp() {
    // mkdtemp() overwrites the X's in place, so it needs a writable buffer. On failure tempDir_
    // stays empty and the assertion below ends the set-up.
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarine-render-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) tempDir_ = std::string(made) + "/";
    ASSERT_FALSE(tempDir_.empty());
    createTarget(320, 240);
}

void RenderFixture::TearDown() {
    // Nothing drains the pool between these tests but this.
    engine::AutoreleasePool::instance().clear();
    target_.reset();
    std::error_code ignored;
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ignored);
}

void RenderFixture::createTarget(int width, int height) {
    // The old target is destroyed first, so the two never exist together.
    target_.reset();
    target_ = engine::SdlFrameTarget::createHeadless(width, height);
    ASSERT_TRUE(target_) << "headless target " << width << "x" << height;
}

int RenderFixture::width() const { return static_cast<int>(target_->pixelSize().width); }
int RenderFixture::height() const { return static_cast<int>(target_->pixelSize().height); }

void RenderFixture::drawNode(engine::Node* root, const engine::Color4B& clear) {
    engine::RenderContext& context = target_->beginFrame(clear);
    if (root) root->visit(context, engine::AffineTransform::identity(), 255);
    target_->endFrame();
    frame_ = target_->readPixels();
}

void RenderFixture::drawRunningScene() {
    engine::Director* director = engine::Director::getInstance();
    engine::FrameTarget* previous = director->getFrameTarget();
    director->setFrameTarget(target_.get());
    // EXPECT rather than ASSERT: an early return here would leave the director pointing at a
    // target that TearDown() destroys.
    EXPECT_TRUE(director->drawScene());
    director->setFrameTarget(previous);
    frame_ = target_->readPixels();
}

engine::Color4B RenderFixture::pixelAt(int x, int y) const { return frame_.pixelAt(x, y); }

engine::Color4B RenderFixture::worldPixelAt(float x, float y) const {
    // World y runs up from the bottom edge; pixel rows run down from the top.
    const int px = static_cast<int>(std::floor(x));
    // In a frame 240 pixels high, y = 0.5 gives floor(239.5) = 239, the bottom row, and y = 239.5
    // gives row 0. y = 0 gives 240, one past the last row, so sample at pixel centres.
    const int py = static_cast<int>(std::floor(static_cast<float>(frame_.height()) - y));
    return frame_.pixelAt(px, py);
}

int RenderFixture::countPixels(int x0, int y0, int x1, int y1,
                               const std::function<bool(const engine::Color4B&)>& test) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (test(frame_.pixelAt(x, y))) ++count;
        }
    }
    return count;
}

std::string RenderFixture::writePng(const std::string& name, int width, int height,
                                    const std::function<engine::Color4B(int x, int y)>& fill) const {
    // RGBA32 fixes the byte order in memory, so the channel writes below hold on either
    // endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return "";
    for (int y = 0; y < height; ++y) {
        // Rows lie pitch bytes apart, which may be more than width * 4.
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = fill(x, y);
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    const std::string path = tempDir_ + name;
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return rc == 0 ? path : "";
}

bool colorNear(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace test_support
