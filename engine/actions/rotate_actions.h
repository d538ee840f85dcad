#pragma once

// Turning a node (degrees, clockwise): to an angle, or by an angle from
// the one it has when the action starts. RotateTo turns straight from the
// start angle to the given one (from 0 to 270 it turns three quarters
// clockwise) and ends holding exactly that angle.

#include "engine/actions/action.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    float startX_ = 0, startY_ = 0;
    float endX_ = 0, endY_ = 0;
};

class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;

protected:
    RotateBy() = default;
    float byX_ = 0, byY_ = 0;
};

}  // namespace engine
