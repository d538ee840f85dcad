/*
 * Keeps a button's selected and enabled flags, tests points against its content rectangle and runs
 * its callback.
 */
#include "engine/nodes/menu_item.h"

namespace engine {

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference (a dialog closing itself).
    RefPtr<MenuItem> keep(this);
    // Runs a copy, so a callback that calls setCallback() does not destroy the function being
    // executed.
    const MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Testing in local space accounts for the item's position, scale and rotation.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::zero(), contentSize_).containsPoint(local);
}

}  // namespace engine
