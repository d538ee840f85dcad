#pragma once

// What a node sees of the drawing backend while the tree is visited. Nodes
// turn themselves into textured triangles in world coordinates (screen
// pixels, y-up, origin bottom-left); the backend batches them and talks to
// the renderer. Keeping this abstract lets the scene graph be built and
// tested without a renderer at all.

#include "engine/base/geometry.h"

namespace engine {

class Texture;

struct Vertex {
    Vec2 position;  // world space
    Vec2 uv;        // 0..1 over the texture
    Color4B color;  // multiplied with the texel; alpha carries the node's opacity
};

class RenderContext {
public:
    virtual ~RenderContext() = default;

    // A null texture draws plain colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;

    // Draws the four corners as two triangles: bottom-left, bottom-right,
    // top-left, top-right.
    void drawQuad(const Texture* texture, const Vertex quad[4]) {
        static const int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, quad, 4, kQuadIndices, 6);
    }

    // Clipping rectangles nest: each push intersects with the one in force.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
};

}  // namespace engine

namespace engine {

// Where the director draws a frame: a window or an offscreen surface.
class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    // The drawable area in pixels (the visible size of the director).
    virtual Size pixelSize() const = 0;
    // Clears to the colour and hands out the context for this frame's drawing.
    virtual RenderContext& beginFrame(const Color4B& clearColor) = 0;
    // Shows the frame in a window; headless it only finishes the drawing.
    virtual void endFrame() = 0;
};

}  // namespace engine
