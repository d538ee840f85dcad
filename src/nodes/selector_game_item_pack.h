#pragma once

// A pack of the selector: its picture, icon and name; a click opens its list.
// Without an entry it is the bare background, barely visible.

#include "engine/nodes/menu_item_sprite.h"

class ModelGameSelectorItem;

namespace engine {
class Sprite;
}

class SelectorGameItemPack : public engine::MenuItemSprite {
public:
    // `item` is not owned and may be null.
    static SelectorGameItemPack* create(ModelGameSelectorItem* item, const engine::MenuCallback& callback);
    static engine::Sprite* buildItemSprite(ModelGameSelectorItem* item);

    bool init() override;

    virtual ModelGameSelectorItem* getPackItem() const { return packItem; }
    virtual void setPackItem(ModelGameSelectorItem* item) { packItem = item; }

    static constexpr uint8_t kEmptyOpacity = 25;

protected:
    SelectorGameItemPack() = default;

private:
    ModelGameSelectorItem* packItem = nullptr;
};
