#pragma once

// What a desktop has besides a pointer that acts as a finger: the mouse
// wheel and the keyboard. The listener is bound to a node like a touch
// listener and is offered wheel turns and key presses top-down, the node
// drawn last first, until a handler returns true. It may follow touches too.

#include <functional>

#include "engine/base/geometry.h"
#include "engine/input/event_listener_touch.h"

namespace engine {

enum KeyModifier : unsigned {
    kKeyModifierNone = 0,
    kKeyModifierCtrl = 1u << 0,
    kKeyModifierShift = 1u << 1,
    kKeyModifierAlt = 1u << 2,
};

// Keys without a character of their own. Letters and digits are their
// lower-case ASCII codes; these lie above every such code.
enum KeyCode : int {
    kKeyBackspace = 8,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyLeft = 0x1001,
    kKeyRight = 0x1002,
    kKeyUp = 0x1003,
    kKeyDown = 0x1004,
    kKeyF1 = 0x1101,  // kKeyF1 + n - 1 is Fn, up to F12
    kKeyF11 = kKeyF1 + 10,
    kKeyF12 = kKeyF1 + 11,
};

class EventListenerDesktop : public EventListenerTouchOneByOne {
public:
    static EventListenerDesktop* create();

    // The wheel turned by `steps` (positive away from the user) over `world`.
    std::function<bool(const Vec2& world, float steps)> onScroll;
    // Letters and digits as their lower-case ASCII codes, the rest as KeyCode.
    std::function<bool(int key, unsigned modifiers)> onKeyPressed;

protected:
    EventListenerDesktop() = default;
};

}  // namespace engine
