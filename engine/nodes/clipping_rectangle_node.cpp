/*
 * Both nodes clip by bracketing the ordinary subtree visit with a push and a pop of one clip
 * rectangle on the render context. The shared visit asks the virtual clipRectInNodeSpace for that
 * rectangle, so the stencil variant changes only the answer. With no rectangle the visit runs
 * without a push.
 */
#include "engine/nodes/clipping_rectangle_node.h"

#include "engine/scene/render_context.h"

namespace engine {

ClippingRectangleNode* ClippingRectangleNode::create() {
    auto* node = new ClippingRectangleNode();
    return autoreleasedOrNull(node, node->init());
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    ClippingRectangleNode* node = create();
    if (node) node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(RenderContext& context, const AffineTransform& parentToWorld,
                                  uint8_t parentOpacity) {
    const std::optional<Rect> clip = clippingEnabled_ ? clipRectInNodeSpace() : std::nullopt;
    if (!isVisible() || !clip) {
        Node::visit(context, parentToWorld, parentOpacity);
        return;
    }
    // The rectangle is in this node's space, so the node's own transform is added for the clip
    // alone; Node::visit still gets the parent's matrix.
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    context.pushClip(toWorld.apply(*clip));
    Node::visit(context, parentToWorld, parentOpacity);
    context.popClip();
}

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    return autoreleasedOrNull(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old stencil is released, because that release may destroy the old one
    // and whatever only it kept alive.
    if (stencil) stencil->retain();
    if (stencil_) stencil_->release();
    stencil_ = stencil;
}

std::optional<Rect> ClippingNode::clipRectInNodeSpace() const {
    if (!stencil_) return std::nullopt;
    return stencil_->getBoundingBox();
}

}  // namespace engine
