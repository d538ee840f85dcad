/*
 * Moves a node along a cubic curve whose four points are fixed when the action starts. BezierTo
 * replaces just the setup of those points and shares the update of BezierBy.
 */
#include "engine/actions/bezier_actions.h"

#include "engine/scene/node.h"

namespace engine {

// The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec2 cubicBezierPoint(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, float t) {
    const float u = 1.0f - t;
    const float w0 = u * u * u, w1 = 3.0f * u * u * t, w2 = 3.0f * u * t * t, w3 = t * t * t;
    return {w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p3.x, w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p3.y};
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    a->config_ = config;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
    // The offsets are taken from the position at this start, so running the action again continues
    // from where the node then stands.
    c1_ = start_ + config_.controlPoint1;
    c2_ = start_ + config_.controlPoint2;
    end_ = start_ + config_.endPosition;
}

void BezierBy::update(float t) {
    if (target_ == nullptr) return;
    target_->setPosition(t == 1.0f ? end_ : cubicBezierPoint(start_, c1_, c2_, end_, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->config_ = config;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

// Bypasses BezierBy::startWithTarget, which would add the start position to points that are
// already absolute.
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
    c1_ = config_.controlPoint1;
    c2_ = config_.controlPoint2;
    end_ = config_.endPosition;
}

}  // namespace engine
