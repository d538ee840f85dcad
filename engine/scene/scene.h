#pragma once

// The root of a screen's tree, as big as the visible area. Its position is
// its bottom-left corner; it scales and turns about its centre.

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
