#pragma once

// Headless frames for rendering tests: a software-rendered offscreen target,
// drawing of a node tree or of the director's running scene, and pixel
// samples either in screen pixels (from the top-left, the way a screenshot
// reads) or in world coordinates (y-up, the way nodes are placed).

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/geometry.h"
#include "engine/render/image.h"
#include "engine/render/sdl_frame_target.h"

namespace engine {
class Node;

// Readable colours in failure messages.
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine

namespace test_support {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the target; the default one is 320 x 240.
    void createTarget(int width, int height);
    engine::SdlFrameTarget& target() { return *target_; }
    int width() const;
    int height() const;

    // One frame of `root` visited at the identity transform, over `clear`.
    void drawNode(engine::Node* root, const engine::Color4B& clear = engine::Color4B(0, 0, 0, 255));
    // One frame of the director's running scene (through the director).
    void drawRunningScene();

    // Of the last frame.
    engine::Color4B pixelAt(int x, int y) const;
    engine::Color4B worldPixelAt(float x, float y) const;
    const engine::Image& lastFrame() const { return frame_; }
    // Pixels of the last frame in [x0, x1) x [y0, y1) (screen pixels) that
    // satisfy the predicate.
    int countPixels(int x0, int y0, int x1, int y1, const std::function<bool(const engine::Color4B&)>& test) const;

    // A fresh folder for this test, removed afterwards; ends in "/".
    const std::string& tempDir() const { return tempDir_; }

    // Writes an RGBA PNG (alpha kept) of the given size, filled per pixel
    // (x, y from the top-left). Returns the path.
    std::string writePng(const std::string& name, int width, int height,
                         const std::function<engine::Color4B(int x, int y)>& fill) const;

private:
    std::unique_ptr<engine::SdlFrameTarget> target_;
    engine::Image frame_;
    std::string tempDir_;
};

// Colour match with a tolerance per channel.
bool colorNear(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 2);

}  // namespace test_support
