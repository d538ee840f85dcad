/*
 * A wait needs a duration and nothing else.
 */
#include "engine/actions/delay_time.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

}  // namespace engine
