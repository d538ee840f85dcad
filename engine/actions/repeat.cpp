/*
 * Runs an inner action again and again, counting finished runs and carrying leftover time into the
 * next. Repeat derives the due number of runs from its time line, so an easing can drive it too;
 * RepeatForever has no end and keeps just the time within the current run. In both, a run is
 * started, updated to 1 and stopped before it counts. Any update may clear target_, so it is
 * checked before the inner action is used again.
 */
#include "engine/actions/repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

// Tolerance, in seconds or in fractions of a run, for sums that land just below a boundary.
constexpr double kEndMargin = 1e-6;
// A run far shorter than a frame catches up at most this many runs per
// frame; the excess is skipped rather than stalling the frame.
constexpr uint64_t kMaxRunsPerStep = 1000;

}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    return autoreleasedOrNull(r, r->init(action, times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        logTagged("actions", "Repeat: null action");
        return false;
    }
    inner_ = action;
    inner_->retain();
    times_ = times;
    // Multiplied in double: 3 runs of 0.5 seconds give a span of 1.5.
    setSpan(static_cast<double>(action->getDuration()) * static_cast<double>(times_));
    return true;
}

void Repeat::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    CompositeAction::stop();
}

// Decided by the count, not the time, because instant runs have a span of 0 and would otherwise be
// done after the first frame.
bool Repeat::isDone() const { return stepped_ && completed_ >= times_; }

double Repeat::leftover() const {
    if (!isDone()) return 0.0;
    return inner_->getDuration() > 0.0f ? std::max(0.0, elapsed_ - span()) : elapsed_;
}

// Also covers runs that begin and end within one frame, which are started here first.
void Repeat::finishRun() {
    if (!innerStarted_) inner_->startWithTarget(target_);
    inner_->update(1.0f);
    // The run removed the target, so it is not counted and nothing more is touched.
    if (stopped()) return;
    inner_->stop();
    innerStarted_ = false;
    ++completed_;
}

void Repeat::step(float dt) {
    if (inner_->getDuration() > 0.0f) {
        CompositeAction::step(dt);
        return;
    }
    // Instant runs: one per frame.
    stepped_ = true;
    elapsed_ += std::max(0.0f, dt);
    if (completed_ < times_) finishRun();
}

void Repeat::advanceTo(double time) {
    const double length = inner_->getDuration();
    if (length <= 0.0) {
        // Reached only through update(t), from a sequence or an easing that
        // finishes this repeat now: the runs happen together, up to the cap.
        for (uint64_t n = 0; completed_ < times_ && n < kMaxRunsPerStep && !stopped(); ++n) finishRun();
        return;
    }
    // A float length of 0.1 is slightly above 0.1, so 0.3 / length falls just under 3; the margin
    // still counts three runs. At the end of the span the count is taken directly from times_.
    uint64_t due = time >= span() ? times_ : static_cast<uint64_t>(std::floor(time / length + kEndMargin));
    due = std::min(due, times_);
    // With 0 completed and 5000 due, the count jumps to 4000 and the last 1000 are run.
    if (due > completed_ + kMaxRunsPerStep) completed_ = due - kMaxRunsPerStep;
    while (completed_ < due && !stopped()) finishRun();
    if (completed_ >= times_ || stopped()) return;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    const double into = time - static_cast<double>(completed_) * length;
    // For length 0.5, time 1.2 and 2 completed runs, the progress is 0.4. The clamp covers a run
    // counted slightly early, or an easing that moves time back; completed runs are not undone.
    inner_->update(static_cast<float>(std::clamp(into / length, 0.0, 1.0)));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    return autoreleasedOrNull(r, r->init(action));
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) {
        logTagged("actions", "RepeatForever: null action");
        return false;
    }
    inner_ = action;
    inner_->retain();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycle_ = 0.0;
    completed_ = 0;
    innerStarted_ = false;
}

void RepeatForever::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    stepped_ = true;
    if (target_ == nullptr) return;
    const double length = inner_->getDuration();
    cycle_ += std::max(0.0f, dt);
    const auto finishRun = [this] {
        if (!innerStarted_) inner_->startWithTarget(target_);
        inner_->update(1.0f);
        // Checked inside the run as well, since the update may have stopped this very action.
        if (target_ == nullptr) return;
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    };
    if (length <= 0.0) {
        finishRun();
        // Instant runs happen once per step, so no time is carried over.
        cycle_ = 0.0;
        return;
    }
    uint64_t runs = 0;
    while (cycle_ + kEndMargin >= length && target_ != nullptr) {
        finishRun();
        // Subtracting keeps the overshoot: at 0.4 of a 0.5 second run, a step of 0.2 finishes it
        // and leaves 0.1 for the next.
        cycle_ -= length;
        if (++runs >= kMaxRunsPerStep) {
            // Past the cap whole runs are dropped uncounted, but the position within the run is
            // kept.
            cycle_ = std::fmod(std::max(0.0, cycle_), length);
            break;
        }
    }
    if (target_ == nullptr) return;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    inner_->update(static_cast<float>(std::clamp(cycle_ / length, 0.0, 1.0)));
}

}  // namespace engine
