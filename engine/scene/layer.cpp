/*
 * Creates layers, which take on the visible size once, during init.
 */
#include "engine/scene/layer.h"

namespace engine {

Layer* Layer::create() {
    auto* l = new Layer();
    return autoreleasedOrNull(l, l->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    coverTheScreen();
    return true;
}

}  // namespace engine
