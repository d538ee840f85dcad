#pragma once

// A menu item shown by pictures: the normal one, and optionally one while
// selected and one while disabled (without them the normal picture stays).
// The pictures can be any node (a sprite, a colour layer); they become the
// item's children, placed at its bottom-left corner, and the item takes the
// normal picture's size.

#include "engine/nodes/menu_item.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  const MenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback) {
        return create(normal, selected, nullptr, callback);
    }
    static MenuItemSprite* create(Node* normal, const MenuCallback& callback) {
        return create(normal, nullptr, nullptr, callback);
    }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Children of the item; the tree owns them.
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
