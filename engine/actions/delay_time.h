#pragma once

// Waits; in a sequence it spaces the other actions out.

#include "engine/actions/action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

protected:
    DelayTime() = default;
};

}  // namespace engine
