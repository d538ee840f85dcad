#pragma once

// The base of every screen: the root layer fitted to the workarea, the keypad
// placement of nodes, and the work every screen does while it is shown.

#include <string>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

class DummyScene : public engine::Layer {
public:
    ~DummyScene() override;
    bool init() override;

    // Sizes the root layer to the workarea and scales it onto the screen.
    virtual void onCreate();

    // Places the node at one of nine workarea positions laid out like a phone
    // keypad (1 top left, 5 centre, 9 bottom right), then adds the offset.
    void setNodeAligmentToScreen(engine::Node* node, int alignment, const engine::Vec2& offset);

    void onEnter() override;
    void onExit() override;

protected:
    DummyScene() = default;

    // Wraps a screen into an engine scene as its only child.
    static engine::Scene* wrapInScene(DummyScene* screen);

    engine::Size buttonSize;
    float margin = 0.0f;
    float spacing = 0.0f;
    std::string appViewName;
};
