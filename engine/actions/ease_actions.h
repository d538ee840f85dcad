#pragma once

// Easing reshapes the progress of another interval action. The eased
// action keeps its duration and still ends at exactly its end state.

#include "engine/actions/action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    // The eased progress for t in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;

private:
    ActionInterval* inner_ = nullptr;  // retained
};

// Overshoots and settles with a decaying wobble; `period` sets its pace.
class EaseElasticOut : public ActionEase {
public:
    // Null (one log line) for a null action.
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float t) const override;

protected:
    EaseElasticOut() = default;
    float period_ = 0.3f;
};

// Slow start and slow end; `rate` sets how strongly.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

protected:
    EaseInOut() = default;
    float rate_ = 2.0f;
};

}  // namespace engine
