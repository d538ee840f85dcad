/*
 * Interpolates x and y separately between a start read from the node and an end that is either
 * given or computed at the start.
 */
#include "engine/actions/move_actions.h"

#include "engine/scene/node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->end_ = position;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_ == nullptr) return;
    target_->setPosition(Vec2{lerpExact(start_.x, end_.x, t), lerpExact(start_.y, end_.y, t)});
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->delta_ = delta;
    return autoreleasedOrNull(a, a->initWithDuration(duration));
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Needs start_ from the base call above. Computed anew at each start, so repeats add up: from
    // x = 10 with a delta of 5, the runs end at 15 and then 20.
    end_ = start_ + delta_;
}

}  // namespace engine
