/*
 * Cycles through a list of items, keeping just the current one as a child. Selection is forwarded
 * to that child, while enabling reaches the whole list. The sub-items' own callbacks are not run
 * by an activation; the toggle's callback is.
 */
#include "engine/nodes/menu_item_toggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    if (!toggle->init()) {
        delete toggle;
        return nullptr;
    }
    toggle->setCallback(callback);
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    toggle->autorelease();
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    return createWithCallback(nullptr, item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : items_) item->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // Items that are not shown have no parent to keep them alive, so the list holds its own
    // reference until the destructor.
    item->retain();
    items_.push_back(item);
    if (items_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const { return index_ < items_.size() ? items_[index_] : nullptr; }

void MenuItemToggle::setSelectedIndex(unsigned index) {
    // Also covers an empty toggle, where even index 0 is out of range.
    if (index >= items_.size()) return;
    index_ = index;
    MenuItem* item = items_[index];
    if (shown_ == item) return;
    if (shown_) removeChild(shown_, false);
    shown_ = item;
    addChild(item);
    const Size size = item->getContentSize();
    setContentSize(size);
    // Sub-items are centre-anchored, so an 80 by 40 item goes to (40, 20) to fill the toggle
    // exactly.
    item->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // With three items, index 2 becomes (2 + 1) % 3 = 0.
    if (!items_.empty()) setSelectedIndex(static_cast<unsigned>((index_ + 1) % items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

}  // namespace engine
