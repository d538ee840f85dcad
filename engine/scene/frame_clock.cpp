/*
 * Yields each frame's dt, either a fixed step or the clamped time since the last tick or restart.
 */
#include "engine/scene/frame_clock.h"

#include <algorithm>

namespace engine {

// A step of zero, below zero or NaN falls back to kDefaultStep.
FrameClock::FrameClock(Mode mode, float virtualStep)
    : mode_(mode), step_(virtualStep > 0.0f ? virtualStep : kDefaultStep), last_(std::chrono::steady_clock::now()) {}

float FrameClock::tick() {
    if (mode_ == Mode::Virtual) return step_;
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.0f, kMaxRealStep);
}

void FrameClock::restart() { last_ = std::chrono::steady_clock::now(); }

}  // namespace engine
