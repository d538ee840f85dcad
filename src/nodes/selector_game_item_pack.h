#pragma once

// A pack of the selector: its picture, icon and name; a click opens its list.
// Without an entry it is the bare background, barely visible.

#include <memory>
#include <utility>

#include "engine/nodes/menu_item_sprite.h"

class ModelGameSelectorItem;

namespace engine {
class Sprite;
}

class SelectorGameItemPack : public engine::MenuItemSprite {
public:
    // `item` may be null; the card holds it for as long as it lives.
    static SelectorGameItemPack* create(std::shared_ptr<ModelGameSelectorItem> item, const engine::MenuCallback& callback);
    static engine::Sprite* buildItemSprite(const std::shared_ptr<ModelGameSelectorItem>& item);

    bool init() override;

    virtual const std::shared_ptr<ModelGameSelectorItem>& getPackItem() const { return packItem; }
    virtual void setPackItem(std::shared_ptr<ModelGameSelectorItem> item) { packItem = std::move(item); }

    static constexpr uint8_t kEmptyOpacity = 25;

protected:
    SelectorGameItemPack() = default;

private:
    std::shared_ptr<ModelGameSelectorItem> packItem;
};
