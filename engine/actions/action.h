#pragma once

// Actions change a node over time. The action manager owns running actions
// and steps them with the frame's dt; an action knows its target only by a
// plain pointer, cleared when it stops, and keeps nothing of it alive.
//
// Time is exact: an interval action gets every second it is given, ends on
// its end value (update(1)) however far the last frame overshoots, and
// reports the overshoot as `leftover()` so composed actions hand it on to
// what comes next within the same frame. A zero-duration action completes
// on its first step.

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override = default;

    // Binds the action to its target and resets its progress, so one action
    // can be started again once it is done (sequences and repeats do so).
    virtual void startWithTarget(Node* target);
    // Unbinds; the action does nothing more until started again.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Applies the state at progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with an end.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Of the time given since the start, how much lies past the end (0
    // until the action is done).
    virtual double leftover() const = 0;

protected:
    FiniteTimeAction() = default;
    float duration_ = 0.0f;
};

// Runs over `duration` seconds; subclasses implement update(t).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double leftover() const override;
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;

    double elapsed_ = 0.0;
    bool stepped_ = false;
};

// Happens at once, on the first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    double leftover() const override { return done_ ? given_ : 0.0; }

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
    double given_ = 0.0;
};

// Linear interpolation that lands exactly on `to` at t = 1, so end states do
// not carry rounding errors. Beyond 1 (an elastic overshoot) it extrapolates.
inline float lerpExact(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

}  // namespace engine
