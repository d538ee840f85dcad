#pragma once

// The keyboard's cursor on the board: a frame around one cell, a bright
// band between two white edges, so that it stands out on every cell colour,
// on the blank marks and on a stroke's preview. It lies on the board layer;
// its lines are given in board units by the caller, who keeps them a few
// screen pixels wide at every zoom.

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

class BoardCursorNode : public engine::Node {
public:
    static BoardCursorNode* create();

    // Frames the square of `side` around `centre` (board-layer units) with a
    // band `line` wide on the cell's border between two white edges half as
    // wide.
    void frameCell(const engine::Vec2& centre, float side, float line);

    const engine::Vec2& getFramedCentre() const { return centre_; }
    float getLineWidth() const { return line_; }

    // Screen pixels of the band, whatever the zoom.
    static constexpr float kLinePixels = 4.0f;
    static constexpr engine::Color4B kBandColor{255, 0, 170, 255};
    static constexpr engine::Color4B kEdgeColor{255, 255, 255, 255};

protected:
    BoardCursorNode() = default;

private:
    void addRing(float outerHalf, float innerHalf, const engine::Color4B& color);

    engine::Vec2 centre_;
    float line_ = 0.0f;
};
