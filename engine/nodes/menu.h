#pragma once

// A group of buttons. A finger that goes down on a visible, enabled item
// selects it; moving off deselects it and moving onto another selects that
// one; lifting the finger over the selected item activates it. The menu
// claims (and swallows) only touches that begin on one of its items.
//
// Like a layer the menu is positioned by its bottom-left corner, and its
// items are placed around its origin (the align functions centre them
// there), so the menu's position is the visual centre of its items. Opacity
// cascades to the items.

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    bool init() override;

    void addItem(MenuItem* item);

    // A row (column) of the items centred on the origin; the first item is
    // leftmost (topmost). Scaled items take their scaled size.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(0); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(0); }
    void alignItemsVerticallyWithPadding(float padding);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The item under a world point: visible and enabled, last drawn first.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

    void onExit() override;

protected:
    Menu() = default;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    bool isShownOnScreen() const;
    std::vector<MenuItem*> items() const;

    bool enabled_ = true;
    bool tracking_ = false;
    // An item removed while the finger is down must not be touched again.
    WeakRef<MenuItem> selectedItem_;
};

}  // namespace engine
