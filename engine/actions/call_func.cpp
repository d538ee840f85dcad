#include "engine/actions/call_func.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->function_ = std::move(function);
    return autoreleasedOrNull(a, true);
}

void CallFunc::update(float) {
    // Retained for the call: the function may stop the very action that
    // runs it, which would otherwise free it mid-call.
    RefPtr<CallFunc> keep(this);
    if (function_) function_();
}

}  // namespace engine
