#pragma once

// The frame time the host hands the director. In virtual mode every frame
// lasts exactly the same (1/60 s by default) whatever the wall clock says,
// so scripts and tests replay identically; in real mode it is the steady
// clock's time since the previous frame, clamped so that a stall (a
// debugger, a suspended laptop) does not fling the game forward.

#include <chrono>

namespace engine {

class FrameClock {
public:
    enum class Mode { Virtual, Real };

    static constexpr float kDefaultStep = 1.0f / 60.0f;
    static constexpr float kMaxRealStep = 0.25f;

    explicit FrameClock(Mode mode = Mode::Virtual, float virtualStep = kDefaultStep);

    // The dt of the next frame.
    float tick();
    // Starts measuring afresh (after a pause, so the pause is not one long frame).
    void restart();

    Mode mode() const { return mode_; }
    float virtualStep() const { return step_; }

private:
    Mode mode_;
    float step_;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
