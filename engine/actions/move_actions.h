#pragma once

// Moving a node's position: to a point, or by an offset from where it
// stands when the action starts.

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;

protected:
    MoveBy() = default;
    Vec2 delta_;
};

}  // namespace engine
