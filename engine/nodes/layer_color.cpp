/*
 * A layer's colour and size live in the inherited node fields, and draw turns them into a single
 * untextured quad in world space. The shorter create overloads fill in defaults and end in the one
 * that takes a size.
 */
#include "engine/nodes/layer_color.h"

#include <string>

#include "engine/scene/render_context.h"
#include "engine/scene/director.h"

namespace engine {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    // Read once at creation; the layer does not follow a later change of the visible area.
    const Size visible = Director::getInstance()->getVisibleSize();
    return create(color, visible.width, visible.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        // Deleted directly, since the layer has not yet been handed to autorelease.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(color.rgb());
    // The alpha goes into the node's opacity, as color_ holds only RGB.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    const uint8_t alpha = getDisplayedOpacity();
    if (w <= 0 || h <= 0 || alpha == 0) return;
    const Color4B color(color_, alpha);
    const Vertex quad[4] = {
        {nodeToWorld.apply(Vec2(0, 0)), Vec2(0, 0), color},
        {nodeToWorld.apply(Vec2(w, 0)), Vec2(0, 0), color},
        {nodeToWorld.apply(Vec2(0, h)), Vec2(0, 0), color},
        {nodeToWorld.apply(Vec2(w, h)), Vec2(0, 0), color},
    };
    // With no texture the corners' colour alone fills the quad, which is why all texture
    // coordinates can be zero.
    context.drawQuad(nullptr, quad);
}

void LayerColor::inspect(NodeInspector& inspector) const {
    Layer::inspect(inspector);
    // Reports the layer's own opacity_, whereas draw uses the displayed opacity.
    inspector.field("color", std::to_string(color_.r) + "," + std::to_string(color_.g) + "," +
                                 std::to_string(color_.b) + "," + std::to_string(opacity_));
}

}  // namespace engine
