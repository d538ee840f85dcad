/*
 * Passes progress through a curve before giving it to the retained inner action. The wrapper takes
 * over the inner duration and keeps the time itself; the inner action is started, updated and
 * stopped along with it, and is driven through update, not step.
 */
#include "engine/actions/ease_actions.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

}  // namespace

ActionEase::~ActionEase() {
    // Null when init refused a null action.
    if (inner_) inner_->release();
}

bool ActionEase::init(ActionInterval* inner) {
    if (inner == nullptr) {
        logTagged("actions", "easing: null action");
        return false;
    }
    inner_ = inner;
    inner_->retain();
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end bypasses the curve, so rounding in ease cannot leave the inner action short of its
    // end.
    inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* a = new EaseElasticOut();
    a->period_ = period > 0.0f ? period : 0.3f;
    return autoreleasedOrNull(a, a->init(action));
}

// With period 0.3, t = 0.15 gives about 1.35, an overshoot the inner action must accept.
float EaseElasticOut::ease(float t) const {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = period_ / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period_) + 1.0f;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseInOut();
    a->rate_ = rate;
    return autoreleasedOrNull(a, a->init(action));
}

// Two mirrored halves meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

}  // namespace engine
