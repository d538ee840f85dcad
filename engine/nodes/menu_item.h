#pragma once

// A button of a menu: the menu selects it while a finger is on it and
// activates it when the finger lifts over it. Items are anchored at their
// centre and pass their opacity on to their pictures.

#include <functional>

#include "engine/scene/node.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(MenuItem* sender)>;

class MenuItem : public Node {
public:
    bool init() override;

    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    // Runs the callback when the item is enabled.
    virtual void activate();
    // The finger went down on, or moved back over, the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // (0, 0, content size) in the item's own space: where a touch hits.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;

    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
