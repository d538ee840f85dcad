/*
 * Builds a touch-driven group of items and carries one finger's gesture from press to activation.
 * init() registers a listener whose lambdas forward to the onTouch methods. A successful press
 * sets tracking_ and selectedItem_, moves swap the selection, and the end or cancel handler clears
 * both. tracking_ can be true while selectedItem_ is empty, because the finger may have slid off.
 * The align methods are independent of touch and just place the current items once, so they must
 * be called again after items are added or resized.
 */
#include "engine/nodes/menu.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/nodes/menu_item.h"
#include "engine/scene/director.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(MenuItem* item) {
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->init()) {
        // Not yet autoreleased at this point, so a failed menu is deleted directly.
        delete menu;
        return nullptr;
    }
    for (MenuItem* item : items) menu->addItem(item);
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    // Puts the origin in the middle of the visible area: 960 by 640 gives (480, 320).
    setPosition(visible.width * 0.5f, visible.height * 0.5f);
    setCascadeOpacityEnabled(true);

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The dispatcher drops the listener with the node, so `this` is safe.
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Menu::addItem(MenuItem* item) {
    if (item) addChild(item);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) out.push_back(item);
    }
    return out;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> all = items();
    // Besides having nothing to place, an empty list would make the unsigned size() - 1 below wrap
    // to a huge number.
    if (all.empty()) return;
    float width = padding * static_cast<float>(all.size() - 1);
    for (MenuItem* item : all) width += item->getContentSize().width * item->getScaleX();
    // Widths 100 and 50 with padding 10 total 160, so x starts at -80. The centres land at -30 and
    // 55, and the row ends at 80. The half-width step relies on items being anchored at their
    // centre.
    float x = -width * 0.5f;
    for (MenuItem* item : all) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w * 0.5f, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> all = items();
    if (all.empty()) return;
    float height = padding * static_cast<float>(all.size() - 1);
    for (MenuItem* item : all) height += item->getContentSize().height * item->getScaleY();
    // Starts at the top edge and works down, since y grows upwards. Two items of height 40 with
    // padding 20 give centres at 30 and -30.
    float y = height * 0.5f;
    for (MenuItem* item : all) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, y - h * 0.5f);
        y -= h + padding;
    }
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Walks the children backwards so that the topmost of overlapping items wins. Hidden or
    // disabled items are passed over, so they do not block an item beneath them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::isShownOnScreen() const {
    // A menu inside a hidden parent still has its own visible flag set, so the whole chain up to
    // the root is checked.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one finger is tracked, a second one is refused, which keeps selectedItem_ tied to a
    // single gesture.
    if (!enabled_ || tracking_ || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForTouch(touch->getLocation());
    MenuItem* previous = selectedItem_.get();
    // Without this, every small movement within one item would unselect and select it again.
    if (item == previous) return;
    if (previous) previous->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // The gesture state is cleared before the callback runs. If the callback takes the menu off
    // the stage, onExit() then finds nothing to cancel.
    tracking_ = false;
    MenuItem* item = selectedItem_.get();
    selectedItem_ = WeakRef<MenuItem>();
    if (!item) return;
    // The item's callback may remove the menu or the item.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> keepItem(item);
    item->unselected();
    // The parent check stops an item that has left this menu from firing, even if something else
    // keeps it alive.
    if (item->getParent() == this && item->containsWorldPoint(touch->getLocation())) item->activate();
}

void Menu::onTouchCancelled() {
    if (!tracking_) return;
    tracking_ = false;
    if (MenuItem* item = selectedItem_.get()) item->unselected();
    selectedItem_ = WeakRef<MenuItem>();
}

void Menu::onExit() {
    // A touch that was in progress ends with the screen.
    onTouchCancelled();
    Layer::onExit();
}

}  // namespace engine
