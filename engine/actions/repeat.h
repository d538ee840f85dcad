#pragma once

// Repeat runs an action a given number of times (up to 4294967294, counted
// without overflow); RepeatForever never ends. Run directly, an inner
// action of zero duration runs once per frame rather than all its repeats
// at once; inside a sequence (where the repeat takes no time) its runs
// happen together, at most 1000 of them.

#include <cstdint>

#include "engine/actions/composite_action.h"

namespace engine {

class Repeat : public CompositeAction {
public:
    // Null (one log line) for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    double leftover() const override;
    // Runs completed since the start.
    uint64_t getCompletedRuns() const { return completed_; }
    FiniteTimeAction* getInnerAction() const { return inner_; }
    void step(float dt) override;

protected:
    Repeat() = default;
    void advanceTo(double time) override;

private:
    void finishRun();

    FiniteTimeAction* inner_ = nullptr;  // retained
    uint64_t times_ = 0;
    uint64_t completed_ = 0;
    bool innerStarted_ = false;
};

class RepeatForever : public ActionInterval {
public:
    // Null (one log line) for a null action.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    double leftover() const override { return 0.0; }
    uint64_t getCompletedRuns() const { return completed_; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    RepeatForever() = default;

private:
    ActionInterval* inner_ = nullptr;  // retained
    double cycle_ = 0.0;               // time into the current run
    uint64_t completed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
