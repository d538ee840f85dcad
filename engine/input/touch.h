#pragma once

// One finger (or the mouse, id 0) on the screen, in world coordinates
// (pixels, y-up, origin bottom-left). A mouse says which of its buttons is
// held; a finger is always the primary one.

#include "engine/base/geometry.h"

namespace engine {

enum class TouchButton { Primary, Secondary, Middle };

class Touch {
public:
    Touch(int id, const Vec2& location, TouchButton button = TouchButton::Primary)
        : id_(id), location_(location), previous_(location), start_(location), button_(button) {}

    int getID() const { return id_; }
    TouchButton getButton() const { return button_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    // Movement since the previous event of this touch.
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
    TouchButton button_;
};

}  // namespace engine
