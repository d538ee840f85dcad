#pragma once

// A full-screen container: as big as the visible area, positioned by its
// bottom-left corner, scaled and turned about its centre.

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // The keypad's back key (Escape on a desktop). True when the layer used
    // it; the key then goes no further.
    virtual bool onKeyBack() { return false; }

protected:
    Layer() = default;
};

}  // namespace engine
