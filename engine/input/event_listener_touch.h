#pragma once

// A one-by-one touch listener, bound to a node by the event dispatcher.
// onTouchBegan decides whether the listener follows the touch (true claims
// it); a claimed touch brings its moves and its end or cancellation to the
// listener. With swallowing on, a claim also keeps the touch from every
// listener below.

#include <functional>

#include "engine/base/ref.h"
#include "engine/input/event.h"
#include "engine/input/touch.h"

namespace engine {

class Node;

class EventListenerTouchOneByOne : public Ref {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }
    // A disabled listener is not offered new touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node it is bound to; null when not registered.
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return node_ != nullptr; }

protected:
    EventListenerTouchOneByOne() = default;

private:
    friend class EventDispatcher;

    Node* node_ = nullptr;
    bool swallowTouches_ = false;
    bool enabled_ = true;
};

}  // namespace engine
