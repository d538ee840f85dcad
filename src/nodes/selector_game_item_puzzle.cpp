#include "nodes/selector_game_item_puzzle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "app/dim.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"
#include "nodes/puzzle_preview_node.h"

SelectorGameItemPuzzle* SelectorGameItemPuzzle::create(std::shared_ptr<ModelGameSelectorItem> item,
                                                       const engine::MenuCallback& callback) {
    auto* puzzle = new SelectorGameItemPuzzle();
    if (!puzzle->init()) {
        delete puzzle;
        return nullptr;
    }
    puzzle->setNormalImage(buildItemSprite(item));
    puzzle->setCallback(callback);
    puzzle->setPuzzleItem(std::move(item));
    puzzle->autorelease();
    return puzzle;
}

bool SelectorGameItemPuzzle::init() {
    if (!engine::MenuItemSprite::init()) return false;
    puzzleItem.reset();
    return true;
}

float SelectorGameItemPuzzle::thumbnailCellSize(int width, int height) {
    const int cells = std::max(width, height);
    for (float c = kThumbnailCellSize; c > 1.0f; c -= 1.0f) {
        // Cells, a line before each and one after the last, and the frame's padding.
        const float side = (c + 1.0f) * static_cast<float>(cells) + 1.0f + 2.0f * std::floor(c * 0.5f);
        if (side <= kThumbnailLargestSide) return c;
    }
    return 1.0f;
}

engine::Sprite* SelectorGameItemPuzzle::buildItemSprite(const std::shared_ptr<ModelGameSelectorItem>& item) {
    engine::Sprite* back = StageExt::createSpriteSafely("selector/selector-puzzle-back.png", false);
    if (item == nullptr) {
        back->setOpacity(kEmptyOpacity);
        return back;
    }
    // The model reads the player's progress; the thumbnail keeps only its nodes.
    auto level = std::make_unique<ModelLevel>();
    if (!level->initWithGameSelectorItem(item)) return back;
    PuzzlePreviewNode* preview = PuzzlePreviewNode::create();
    if (preview == nullptr) return back;
    preview->drawForModelLevel(level.get(), thumbnailCellSize(level->getWidth(), level->getHeight()), false);
    // Past about 64 cells a side even cells of one unit overflow the card and
    // its neighbours: such a picture is drawn smaller.
    const engine::Size drawn = preview->getContentSize();
    const float side = std::max(drawn.width, drawn.height);
    const float largest = Dim::F(kThumbnailLargestSide);
    if (side > largest) preview->setScale(largest / side);
    const engine::Size size = back->getContentSize();
    preview->setPosition(engine::Vec2(size.width / 2, size.height / 2) + Dim::P(-1, 8));
    preview->setTag(kThumbnailTag);
    back->addChild(preview);
    return back;
}
