#pragma once

// Sprite creation that never leaves a screen without its picture (a missing
// image becomes a visible dot and a framed warning in the log), the row and
// column layouts every screen uses, the flight of the reward stars and the
// frame-list animations of the tool icons.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class StageExt {
public:
    // The sprite frame called `name`, else the image file `name`; when neither
    // exists, null if `silent`, otherwise a warning and a sprite of "dot-black.png".
    static engine::Sprite* createSpriteSafely(const std::string& name, bool silent);

    // Adds the nodes to `parent` at z-order `z` as a gap-free row centred on
    // the parent's origin plus `offset`, for nodes anchored at (0, 0): each
    // gets the position of its centre minus half its size. Returns half the
    // row's width.
    static float alignNodesListHorizontal(const std::vector<engine::Node*>& nodes, engine::Node* parent,
                                          const engine::Vec2& offset, int z);
    // The same as a column, the first node on top. Returns the final y,
    // minus half the column's height.
    static float alignNodesListVertical(const std::vector<engine::Node*>& nodes, engine::Node* parent,
                                        const engine::Vec2& offset, int z);
    // A row for nodes placed by their centre (sprites, menu items).
    static float alignNodesList(const std::vector<engine::Node*>& nodes, engine::Node* parent,
                                const engine::Vec2& offset, int z);

    // `node`'s point in the coordinates of a screen whose root `layer` is scaled.
    static engine::Vec2 convertToWorldSpace(const engine::Node* layer, const engine::Node* node,
                                            const engine::Vec2& point);

    // Flies `node` from `from` to `to` along a randomly bent curve in about
    // `duration` seconds, then runs `done` (when set) and removes the node.
    static void flyAnimateObject(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to,
                                 float duration, const std::function<void()>& done);

    // Expands a frame list such as "9:10;0-9;*:2" into frame names made from
    // the printf `pattern` with one integer conversion ("icons/tool-f%d.png").
    static std::vector<std::string> createSpriteAnimationFrameNames(const std::string& pattern,
                                                                    const std::string& spec);
    // A sprite of the first name playing the cached frames of all the names,
    // `frameDelay` seconds each; null for an empty list.
    static engine::Sprite* createSpriteWithAnimation(const std::vector<std::string>& names, float frameDelay,
                                                     bool loop, float startDelay);

    // Practically without end: the largest count the engine's repeat takes.
    static constexpr unsigned kEndlessLoops = 4294967294u;
    // A frame list longer than this is a typo in a count, not an animation.
    static constexpr std::size_t kMaxFrameNames = 100000;
};
