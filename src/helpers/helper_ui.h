#pragma once

// Effects and layouts of the reward screens: the star that flies to the
// counter, the burst of stars around a prize, the rows of shop buttons.

#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class HelperUI {
public:
    static engine::Sprite* getFlyObjectInstance();
    // Emits the integer part of `amount` x 100 stars from an ellipse around
    // the node's centre; called every frame with the frame time.
    static void drawMagicState(engine::Node* node, float amount, float spread);
    // One centred row at `offset`, or, with more than `perRow` buttons, the
    // first `perRow` in a row above and the rest in a row below.
    static void alignShopButtons(const std::vector<engine::Node*>& buttons, engine::Node* parent,
                                 const engine::Vec2& offset, int z, int perRow);
};
