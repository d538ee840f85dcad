#pragma once

// A puzzle of the selector: its card with a thumbnail of the player's
// progress; a click opens it. Without an entry it is a placeholder, the bare
// card barely visible, which fills the empty places of a page.

#include <memory>
#include <utility>

#include "engine/nodes/menu_item_sprite.h"

class ModelGameSelectorItem;

namespace engine {
class Sprite;
}

class SelectorGameItemPuzzle : public engine::MenuItemSprite {
public:
    // `item` may be null; the card holds it for as long as it lives.
    static SelectorGameItemPuzzle* create(std::shared_ptr<ModelGameSelectorItem> item, const engine::MenuCallback& callback);
    static engine::Sprite* buildItemSprite(const std::shared_ptr<ModelGameSelectorItem>& item);

    bool init() override;

    virtual const std::shared_ptr<ModelGameSelectorItem>& getPuzzleItem() const { return puzzleItem; }
    virtual void setPuzzleItem(std::shared_ptr<ModelGameSelectorItem> item) { puzzleItem = std::move(item); }

    static constexpr uint8_t kEmptyOpacity = 25;
    // Cell side of the thumbnail in design units.
    static constexpr float kThumbnailCellSize = 4.0f;
    // The picture stays between the colour dots above it and the size label
    // below it: no side longer than this, in design units.
    static constexpr float kThumbnailLargestSide = 130.0f;
    // kThumbnailCellSize, or the largest whole cell below it that keeps a big
    // puzzle's picture within kThumbnailLargestSide; a picture still larger
    // at 1 is scaled down to it.
    static float thumbnailCellSize(int width, int height);
    static constexpr int kThumbnailTag = 460100;

protected:
    SelectorGameItemPuzzle() = default;

private:
    std::shared_ptr<ModelGameSelectorItem> puzzleItem;
};
