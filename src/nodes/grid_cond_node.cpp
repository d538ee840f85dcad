#include "nodes/grid_cond_node.h"

#include <string>

#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"

GridCondNode* GridCondNode::create() {
    auto* node = new GridCondNode();
    return engine::autoreleasedOrNull(node, node->init());
}

bool GridCondNode::init() {
    if (!engine::Node::init()) return false;
    setScaleY(-1.0f);
    return true;
}

GridCondNode::~GridCondNode() = default;

void GridCondNode::initStateAtPoint(const engine::Vec2& /*point*/, kDrawToolType colour, int32_t count) {
    // Drawing again replaces the old pictures rather than stacking them.
    if (backImage_) backImage_->removeFromParent();
    if (valueImage_) valueImage_->removeFromParent();
    backImage_ = nullptr;
    valueImage_ = nullptr;

    colour_ = colour;
    count_ = count;
    if (colour < 0 || count < 0) return;

    backImage_ = StageExt::createSpriteSafely("condback" + std::to_string(colour) + ".png", false);
    if (backImage_) addChild(backImage_);
    valueImage_ = StageExt::createSpriteSafely("condvalues/condvalue-" + std::to_string(count) + ".png", false);
    if (valueImage_) addChild(valueImage_);
    applyOpacity();
}

void GridCondNode::enable() {
    enabled_ = true;
    applyOpacity();
}

void GridCondNode::disable() {
    enabled_ = false;
    applyOpacity();
}

void GridCondNode::applyOpacity() {
    if (backImage_) backImage_->setOpacity(enabled_ ? 255 : kDisabledBackOpacity);
    if (valueImage_) valueImage_->setOpacity(enabled_ ? 255 : kDisabledValueOpacity);
}
