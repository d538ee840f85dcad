/*
 * Turns frame time or eased progress into a place on the time line and hands it to advanceTo.
 */
#include "engine/actions/composite_action.h"

#include <algorithm>

namespace engine {
namespace {

constexpr double kEndMargin = 1e-6;

}  // namespace

void CompositeAction::setSpan(double span) {
    span_ = std::max(0.0, span);
    duration_ = static_cast<float>(span_);
}

void CompositeAction::step(float dt) {
    stepped_ = true;
    elapsed_ += std::max(0.0f, dt);
    // Within a microsecond of the end the time snaps to span_, so rounding in the sum cannot cost
    // an extra frame.
    advanceTo(elapsed_ + kEndMargin >= span_ ? span_ : elapsed_);
}

void CompositeAction::update(float t) {
    advanceTo(span_ * std::clamp(static_cast<double>(t), 0.0, 1.0));
}

bool CompositeAction::isDone() const { return stepped_ && elapsed_ + kEndMargin >= span_; }

double CompositeAction::leftover() const { return isDone() ? std::max(0.0, elapsed_ - span_) : 0.0; }

}  // namespace engine
