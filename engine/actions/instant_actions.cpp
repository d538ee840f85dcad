#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

Show* Show::create() { return autoreleasedOrNull(new Show(), true); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleasedOrNull(new Hide(), true); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleasedOrNull(a, true);
}

void RemoveSelf::update(float) {
    if (target_ == nullptr) return;
    // The removal usually stops this action (cleanup) and may destroy the
    // target; keep ourselves alive until we have returned.
    RefPtr<RemoveSelf> keep(this);
    Node* target = target_;
    target->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
