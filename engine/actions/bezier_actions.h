#pragma once

// Moving a node along a cubic Bézier curve from where it stands. BezierTo
// takes the control points and the end in the parent's space; BezierBy
// takes them relative to the start.

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// The point at t of the cubic curve p0, c1, c2, p3.
Vec2 cubicBezierPoint(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, float t);

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    BezierConfig config_;
    Vec2 start_;
    // The curve in absolute coordinates, fixed at the start.
    Vec2 c1_, c2_, end_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;
};

}  // namespace engine
