/*
 * Runs the plain node setup first, and covers the screen only if that succeeds.
 */
#include "engine/scene/scene.h"

namespace engine {

Scene* Scene::create() {
    auto* s = new Scene();
    return autoreleasedOrNull(s, s->init());
}

bool Scene::init() {
    if (!Node::init()) return false;
    coverTheScreen();
    return true;
}

}  // namespace engine
