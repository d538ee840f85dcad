/*
 * Interpolates the two scale factors separately from those the node has at the start; the relative
 * form multiplies these to find its end and shares the rest.
 */
#include "engine/actions/scale_actions.h"

#include "engine/scene/node.h"

namespace engine {

// One factor is used for both axes.
ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) return;
    target_->setScale(lerpExact(startX_, endX_, t), lerpExact(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    a->byX_ = factorX;
    a->byY_ = factorY;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale. The factor compounds over runs: from
    // 2, a factor of 1.5 gives 3 and then 4.5, while a start of 0 stays 0.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

}  // namespace engine
