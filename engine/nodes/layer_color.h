#pragma once

// A layer filled with one colour: backgrounds, the paper behind the board,
// the preview's cells, the veil under a dialog. Its opacity is the colour's
// alpha. Like every layer it is positioned by its bottom-left corner.

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black over the visible area.
    static LayerColor* create();
    // Over the visible area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool initWithColor(const Color4B& color, float width, float height);

    Color4B getColor4B() const { return Color4B(color_, opacity_); }

    void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
    void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
    // "color": "r,g,b,a" with the opacity as alpha.
    void inspect(NodeInspector& inspector) const override;

protected:
    LayerColor() = default;
};

}  // namespace engine
