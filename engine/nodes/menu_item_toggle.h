#pragma once

// A menu item that steps through sub-items: each activation shows the next
// one (after the last, the first again) and then runs the callback, which
// can read the new index.

#include <vector>

#include "engine/nodes/menu_item.h"

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(MenuItem* item);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return items_; }

    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<MenuItem*> items_;  // retained
    unsigned index_ = 0;
    MenuItem* shown_ = nullptr;     // the child currently shown
};

}  // namespace engine
