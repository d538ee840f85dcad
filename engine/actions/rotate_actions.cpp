/*
 * Interpolates two skew angles from those read at the start. A plain rotation is the case where
 * both are equal, and the relative form only changes how the end is found.
 */
#include "engine/actions/rotate_actions.h"

#include "engine/scene/node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return create(duration, degrees, degrees); }

RotateTo* RotateTo::create(float duration, float skewX, float skewY) {
    auto* a = new RotateTo();
    a->endX_ = skewX;
    a->endY_ = skewY;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getRotationSkewX();
        startY_ = target->getRotationSkewY();
    }
}

void RotateTo::update(float t) {
    if (target_ == nullptr) return;
    // The angles are interpolated as plain numbers with no wrapping, so 350 to 10 turns back
    // through 340 degrees.
    const float x = lerpExact(startX_, endX_, t);
    const float y = lerpExact(startY_, endY_, t);
    // Equal angles go through the single rotation setter; differing ones are set separately.
    if (x == y) {
        target_->setRotation(x);
    } else {
        target_->setRotationSkewX(x);
        target_->setRotationSkewY(y);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) { return create(duration, degrees, degrees); }

RotateBy* RotateBy::create(float duration, float skewX, float skewY) {
    auto* a = new RotateBy();
    a->byX_ = skewX;
    a->byY_ = skewY;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // Must follow the base call, which reads the start angles. From 90, turning by 45 ends at 135,
    // and a second run at 180.
    endX_ = startX_ + byX_;
    endY_ = startY_ + byY_;
}

}  // namespace engine
