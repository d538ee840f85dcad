/*
 * Interpolates opacity as a float from the value found at the start, and rounds it when setting
 * the node; the in and out variants merely choose the end value.
 */
#include "engine/actions/fade_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->end_ = opacity;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) return;
    // An overshooting ease can pass t above 1; without the clamp the value could leave the range
    // of uint8_t.
    const float v = std::clamp(lerpExact(start_, end_, t), 0.0f, 255.0f);
    // Rounds to nearest, so 127.5 becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->end_ = 255;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->end_ = 0;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

}  // namespace engine
