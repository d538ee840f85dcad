#pragma once

// Runs its actions together; it lasts as long as the longest, and each one
// stops as soon as its own time is up.

#include <initializer_list>
#include <vector>

#include "engine/actions/composite_action.h"

namespace engine {

class Spawn : public CompositeAction {
public:
    // Null (one log line) when any action is null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    ~Spawn() override;

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    Spawn() = default;
    void advanceTo(double time) override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<char> finished_;
};

}  // namespace engine
