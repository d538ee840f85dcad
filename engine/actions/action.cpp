#include "engine/actions/action.h"

#include <algorithm>

namespace engine {
namespace {

// A float duration reached by summing float frame times lands a hair short
// or long of the ideal; within this margin the action counts as done.
constexpr double kEndMargin = 1e-6;

}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0.0f ? duration : 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    stepped_ = true;
    elapsed_ += std::max(0.0f, dt);
    float t = 1.0f;
    if (duration_ > 0.0f && elapsed_ + kEndMargin < duration_) {
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    }
    update(t);
}

bool ActionInterval::isDone() const {
    return stepped_ && elapsed_ + kEndMargin >= duration_;
}

double ActionInterval::leftover() const {
    return isDone() ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    given_ = 0.0;
}

void ActionInstant::step(float dt) {
    if (done_) return;
    done_ = true;
    given_ = std::max(0.0f, dt);
    update(1.0f);
}

}  // namespace engine
