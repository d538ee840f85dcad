#include "nodes/board_cursor_node.h"

#include "engine/nodes/layer_color.h"

BoardCursorNode* BoardCursorNode::create() {
    auto* node = new BoardCursorNode();
    return engine::autoreleasedOrNull(node, node->init());
}

void BoardCursorNode::frameCell(const engine::Vec2& centre, float side, float line) {
    removeAllChildren();
    centre_ = centre;
    line_ = line;
    setPosition(centre);
    const float half = side / 2;
    // Outside in: white, the band, white; the band lies on the border and
    // the white edges, half as wide, part it from any colour beside it.
    addRing(half + line, half + 0.5f * line, kEdgeColor);
    addRing(half + 0.5f * line, half - 0.5f * line, kBandColor);
    addRing(half - 0.5f * line, half - line, kEdgeColor);
}

void BoardCursorNode::addRing(float outerHalf, float innerHalf, const engine::Color4B& color) {
    const float width = outerHalf - innerHalf;
    if (width <= 0) return;
    auto strip = [this, &color](float x, float y, float w, float h) {
        engine::LayerColor* layer = engine::LayerColor::create(color, w, h);
        layer->setPosition(engine::Vec2(x, y));
        addChild(layer);
    };
    // Two full-width strips and two between them, so no corner is drawn twice.
    strip(-outerHalf, -outerHalf, 2 * outerHalf, width);
    strip(-outerHalf, innerHalf, 2 * outerHalf, width);
    strip(-outerHalf, -innerHalf, width, 2 * innerHalf);
    strip(innerHalf, -innerHalf, width, 2 * innerHalf);
}
