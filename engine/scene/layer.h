#pragma once

// A full-screen container: as big as the visible area, positioned by its
// bottom-left corner, scaled and turned about its centre.

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
