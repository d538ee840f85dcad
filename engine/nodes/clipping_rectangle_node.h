#pragma once

// Clips its children to a rectangle. The rectangle is given in the node's
// own space and, on the screen, becomes its axis-aligned bounding box: the
// game only clips to upright rectangles (the paper behind the board), so a
// scissor rectangle does it without a stencil buffer. Clipping nodes nest:
// the inner one is cut to the outer.

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    // With clipping off the children are drawn whole.
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(RenderContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

protected:
    ClippingRectangleNode() = default;
    // The rectangle in force, in node space; none: the children are not clipped.
    virtual std::optional<Rect> clipRectInNodeSpace() const { return region_; }

private:
    Rect region_;
    bool clippingEnabled_ = true;
};

// Clips its children to the bounding box of a stencil node that is never
// drawn: the game stretches a one-pixel sprite to the clipping area's size.
// The stencil lives in the clipping node's space, as if it were a child;
// without a stencil nothing is clipped.
class ClippingNode : public ClippingRectangleNode {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }

protected:
    ClippingNode() = default;
    std::optional<Rect> clipRectInNodeSpace() const override;

private:
    Node* stencil_ = nullptr;  // retained
};

}  // namespace engine
