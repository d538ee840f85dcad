#pragma once

// Calls a function once, when its turn comes. The function should reach
// nodes through WeakRef: the action may outlive what it talks about.

#include <functional>

#include "engine/actions/action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> function_;
};

}  // namespace engine
