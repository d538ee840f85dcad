#pragma once

// Runs its actions one after the other. An action that ends part-way
// through a frame hands the rest of the frame to the next one; actions of
// zero duration run as soon as their turn comes, so a CallFunc after a fade
// runs in the very frame the fade ends.

#include <initializer_list>
#include <vector>

#include "engine/actions/composite_action.h"

namespace engine {

class Sequence : public CompositeAction {
public:
    // Null (one log line) when any action is null; an empty list is a
    // sequence that is done on its first step.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Sequence() override;

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    std::size_t size() const { return actions_.size(); }

protected:
    Sequence() = default;
    void advanceTo(double time) override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
