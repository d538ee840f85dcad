#pragma once

// Base of the actions made of other actions (sequence, spawn, repeat).
// They place their children on one time line measured in double precision
// from their start, so overshoot of one child flows into the next within
// the same frame and long repeats keep their count exactly. update(t) maps
// onto the same time line, which is how easing reshapes a whole group.

#include "engine/actions/action.h"

namespace engine {

class CompositeAction : public ActionInterval {
public:
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;
    double leftover() const override;

protected:
    // The length of the time line; also sets the float duration.
    void setSpan(double span);
    double span() const { return span_; }
    // Brings the children to `time` seconds from the start, 0 <= time <= span.
    virtual void advanceTo(double time) = 0;
    // True once stop() has run: a child's step may have removed the target
    // (RemoveSelf), and nothing may touch it afterwards.
    bool stopped() const { return target_ == nullptr; }

private:
    double span_ = 0.0;
};

}  // namespace engine
