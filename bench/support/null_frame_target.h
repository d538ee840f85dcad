#pragma once

// A frame target that takes every triangle and draws none: the director
// still visits the whole tree and every node still makes its geometry, so
// a frame on it costs the update and the visit without the pixels.

#include "engine/scene/render_context.h"

namespace bench_support {

class NullFrameTarget : public engine::FrameTarget, public engine::RenderContext {
public:
    explicit NullFrameTarget(const engine::Size& size) : size_(size) {}

    engine::Size pixelSize() const override { return size_; }
    engine::RenderContext& beginFrame(const engine::Color4B&) override {
        triangles_ = 0;
        return *this;
    }
    void endFrame() override {}

    void drawTriangles(const engine::Texture*, const engine::Vertex* vertices, int, const int*,
                       int indexCount) override {
        // Reading a corner keeps the geometry from being optimised away.
        sink_ += vertices[0].position.x;
        triangles_ += indexCount / 3;
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}

    // Triangles handed over in the last frame.
    int triangles() const { return triangles_; }
    float sink() const { return sink_; }

private:
    engine::Size size_;
    int triangles_ = 0;
    float sink_ = 0;
};

}  // namespace bench_support
