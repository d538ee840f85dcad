/*
 * Creates sprites with fallbacks, lines nodes up in rows and columns, and converts points to the
 * coordinates of a scaled screen. The layouts work in two passes: the first sums the sizes to find
 * the starting edge, the second adds each node to the parent and moves the edge on by that node's
 * size. Sizes must therefore be final before the call, as later changes do not move the
 * neighbours.
 */
#include "helpers/stage_ext.h"

#include "app/app_delegate_log.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/scene/node.h"
#include "engine/services/file_utils.h"

engine::Sprite* StageExt::createSpriteSafely(const std::string& name, bool silent) {
    // By name, so the picture can be found again in tree dumps and by the automation.
    if (engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
        // A frame that is cached but yields no sprite falls through to the image file of the same
        // name.
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    }
    if (!name.empty() && engine::FileUtils::instance().isFileExist(name)) {
        if (engine::Sprite* sprite = engine::Sprite::create(name)) return sprite;
    }
    if (silent) return nullptr;
    AppDelegateLog::WARNING("StageExt::createSpriteSafely()",
                         "Cannot create sprite " + name + ". FILE NOT FOUND! FIX THAT!!!");
    if (engine::Sprite* dot = engine::Sprite::create("dot-black.png")) return dot;
    // Without even the dot the screen still gets a node to place, drawn as nothing.
    return engine::Sprite::create();
}

namespace {

// Row layout shared by the corner-anchored and the centred variants.
float alignRow(const std::vector<engine::Node*>& nodes, engine::Node* parent, const engine::Vec2& offset,
               int z, bool byCentre) {
    // Widths 40 and 60 total 100: x starts at -50, the centres fall at -30 and 20 plus the offset,
    // and 50 is returned. Null entries are skipped in both passes and so leave no gap.
    float total = 0;
    for (const engine::Node* node : nodes) {
        if (node) total += node->getContentSize().width;
    }
    float x = -total / 2;
    for (engine::Node* node : nodes) {
        if (!node) continue;
        const engine::Size size = node->getContentSize();
        // Without a parent the nodes are only positioned, which lets nodes that already have one
        // be laid out again.
        if (parent) parent->addChild(node, z);
        const engine::Vec2 centre(x + size.width / 2 + offset.x, offset.y);
        // A node anchored at its corner needs that corner's position, so half its size is taken
        // off the centre.
        node->setPosition(byCentre ? centre : centre - engine::Vec2(size.width / 2, size.height / 2));
        x += size.width;
    }
    return x;
}

}  // namespace

float StageExt::alignNodesListHorizontal(const std::vector<engine::Node*>& nodes, engine::Node* parent,
                                         const engine::Vec2& offset, int z) {
    return alignRow(nodes, parent, offset, z, false);
}

float StageExt::alignNodesList(const std::vector<engine::Node*>& nodes, engine::Node* parent,
                               const engine::Vec2& offset, int z) {
    return alignRow(nodes, parent, offset, z, true);
}

float StageExt::alignNodesListVertical(const std::vector<engine::Node*>& nodes, engine::Node* parent,
                                       const engine::Vec2& offset, int z) {
    float total = 0;
    for (const engine::Node* node : nodes) {
        if (node) total += node->getContentSize().height;
    }
    // The y axis points up, so the column starts at its top edge and steps down: heights 40 and 60
    // start at 50, put the centres at 30 and -20, and end at -50.
    float y = total / 2;
    for (engine::Node* node : nodes) {
        if (!node) continue;
        const engine::Size size = node->getContentSize();
        if (parent) parent->addChild(node, z);
        const engine::Vec2 centre(offset.x, y - size.height / 2 + offset.y);
        node->setPosition(centre - engine::Vec2(size.width / 2, size.height / 2));
        y -= size.height;
    }
    return y;
}

engine::Vec2 StageExt::convertToWorldSpace(const engine::Node* layer, const engine::Node* node,
                                           const engine::Vec2& point) {
    // Without a node there is nothing to convert from, and the point comes back unchanged.
    if (!node) return point;
    const engine::Vec2 world = node->convertToWorldSpace(point);
    if (!layer) return world;
    // Only the layer's scale is undone, not its position: a world x of 300 under a scale of 1.5
    // becomes 200.
    const float sx = layer->getScaleX();
    const float sy = layer->getScaleY();
    // A root layer scaled to nothing has no screen coordinates to speak of.
    return {sx != 0 ? world.x / sx : world.x, sy != 0 ? world.y / sy : world.y};
}
