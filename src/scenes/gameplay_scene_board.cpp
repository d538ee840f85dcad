// The board of the gameplay screen: its geometry, its nodes and the mapping
// between board coordinates and cell points.

#include <algorithm>
#include <cmath>

#include "app/dim.h"
#include "engine/nodes/clipping_rectangle_node.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "models/model_level.h"
#include "nodes/grid_cell_node.h"
#include "nodes/grid_cond_node.h"
#include "scenes/gameplay_scene.h"

namespace {

// Builds the board as nested nodes: a clip the size of the paper holds a container that carries
// the zoom, and the container holds a layer flipped vertically so that row 0 is at the top. The
// mapping functions work in that layer's units, where the clue areas take up the first leftOffset
// units across and topOffset units down. buildBoard has to run first, since it sets those offsets
// and fills the cell and clue lists that touches and refreshes read later.
constexpr int kCellTagBase = 1000000;
constexpr int kLineInClueAreaZ = 10;
constexpr int kLineZ = 20;
constexpr uint8_t kStrongLineOpacity = 255;
constexpr uint8_t kWeakLineOpacity = 64;

// Every fifth line and the outer edges stand out so the player can count.
bool isStrongLine(int index, int count, bool outerEdge) {
    // Lines in the clue areas have negative indices, and the remainder test holds for them too: -5
    // % 5 is 0. With a count of 12, the strong lines from 0 up are 0, 5, 10 and 12.
    return outerEdge || index % 5 == 0 || index == count;
}

}  // namespace

void GameplayScene::buildBoard() {
    const int width = model->getWidth();
    const int height = model->getHeight();
    lCondMax = model->getMaxLengthLCond();
    tCondMax = model->getMaxLengthTCond();
    leftOffset = static_cast<float>(lCondMax) * cellSize;
    topOffset = static_cast<float>(tCondMax) * cellSize;
    const engine::Size board(static_cast<float>(lCondMax + width) * cellSize,
                             static_cast<float>(tCondMax + height) * cellSize);
    // The size check also protects the fitting below, which divides by both board sides.
    if (board.width <= 0 || board.height <= 0 || paper == nullptr) return;

    // Nothing of the board may show outside the paper, however it is zoomed.
    const engine::Size paperSize = paper->getContentSize();
    const engine::Vec2 paperCentre = paper->getPosition() + engine::Vec2(paperSize.width / 2, paperSize.height / 2);
    engine::Sprite* stencil = StageExt::createSpriteSafely("dot-black.png", false);
    const engine::Size dot = stencil->getContentSize();
    if (dot.width > 0 && dot.height > 0) stencil->setScale(paperSize.width / dot.width, paperSize.height / dot.height);
    stencil->setPosition(engine::Vec2(0, 0));
    boardClip = engine::ClippingNode::create(stencil);
    boardClip->setPosition(paperCentre);
    addChild(boardClip);

    boardContainer = engine::Node::create();
    boardContainer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    boardContainer->setContentSize(board);
    boardContainer->setPosition(engine::Vec2(0, 0));
    boardClip->addChild(boardContainer);

    boardLayer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), board.width, board.height);
    boardLayer->setPosition(engine::Vec2(0, 0));
    // Flipped so that local y grows downwards as rows do; positions inside the layer are then
    // plain multiples of the row index.
    boardLayer->setScaleY(-1.0f);
    boardContainer->addChild(boardLayer);

    // A board that fits is never enlarged; one that does not is shrunk to fit.
    const float u = (paperSize.width - 2 * spacing) / board.width;
    const float v = (paperSize.height - 2 * spacing) / board.height;
    // With paper of 600 by 800, spacing 10 and a board of 1160 by 780, u is 0.5 and v is 1, so the
    // scale is 0.5. A board of 290 by 390 gives 2 for both and stays at 1.
    minScale = std::min(u, v) < 1.0f ? std::min(u, v) : 1.0f;
    maxScale = kMaxScale;
    boardContainer->setScale(minScale);
    // Has to follow the scaling, which it measures through boardLayer, and precede the cell and
    // clue nodes, which are handed the sides it computes.
    sizeColourGlyphs();

    drawChessGrid();
    drawMarksGrid();
    drawBoardLines(minScale);

    cellNodes.clear();
    cellNodes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Row by row, because getCellNode looks a cell up at y * width + x in this list.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            GridCellNode* cell = GridCellNode::create();
            const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
            cell->initStateAtPoint(point);
            cell->setTag(getTagByGridPoint(point));
            cell->setPosition(mapPoint_grip2layer(point));
            cell->setGlyphSide(cellGlyphSide);
            boardLayer->addChild(cell, 0);
            cellNodes.push_back(cell);
        }
    }
    drawCondNodes();

    // Comes after drawCondNodes because it ends by refreshing the clue nodes as well.
    updateGridVisualState();
    updateChessGridState();
    updateMarksGridState();
}

void GameplayScene::drawBoardLines(float boardScale) {
    const int width = model->getWidth();
    const int height = model->getHeight();
    const float s = cellSize;
    // One screen unit thick at the fitted zoom.
    const float thickness = std::max(Dim::F(1), 1.0f) / boardScale;
    const float gridWidth = static_cast<float>(width) * s;
    const float gridHeight = static_cast<float>(height) * s;
    const float boardWidth = leftOffset + gridWidth;
    const float boardHeight = topOffset + gridHeight;

    auto line = [this](float x, float y, float sx, float sy, const engine::Vec2& anchor, uint8_t opacity, int z) {
        engine::Sprite* sprite = StageExt::createSpriteSafely("dot-black.png", false);
        const engine::Size dot = sprite->getContentSize();
        if (dot.width > 0 && dot.height > 0) sprite->setScale(sx / dot.width, sy / dot.height);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(x, y);
        sprite->setOpacity(opacity);
        boardLayer->addChild(sprite, z);
    };

    // Index 0 is the border between clues and grid, and negative indices lie in the left clue
    // area. With lCondMax 3 and cells of 20, i = -3 gives x = 0 and i = 0 gives 60.
    for (int i = -lCondMax; i <= width; ++i) {
        const bool outer = i == -lCondMax;
        const uint8_t opacity = isStrongLine(i, width, outer) ? kStrongLineOpacity : kWeakLineOpacity;
        const float x = static_cast<float>(lCondMax + i) * s;
        // Inner clue separators start at topOffset, which keeps the corner between the two clue
        // areas free of lines.
        if (i < 0 && !outer) {
            line(x, topOffset, thickness, gridHeight, engine::Vec2(0.5f, 0), opacity, kLineInClueAreaZ);
        } else {
            line(x, 0, thickness, boardHeight, engine::Vec2(0.5f, 0), opacity, kLineZ);
        }
    }
    for (int i = -tCondMax; i <= height; ++i) {
        const bool outer = i == -tCondMax;
        const uint8_t opacity = isStrongLine(i, height, outer) ? kStrongLineOpacity : kWeakLineOpacity;
        const float y = static_cast<float>(tCondMax + i) * s;
        if (i < 0 && !outer) {
            line(leftOffset, y, gridWidth, thickness, engine::Vec2(0, 0.5f), opacity, kLineInClueAreaZ);
        } else {
            line(0, y, boardWidth, thickness, engine::Vec2(0, 0.5f), opacity, kLineZ);
        }
    }
}

void GameplayScene::drawCondNodes() {
    // Tags and nodes are pushed together so that one index serves both lists; toggleCondAt and
    // updateCondNodesState pair them that way.
    auto addCond = [this](const ModelCondStruct& cond, int32_t tag, const engine::Vec2& at) {
        GridCondNode* node = GridCondNode::create();
        node->initStateAtPoint(at, cond.color, cond.count);
        node->setGlyphSide(clueGlyphSide);
        node->setTag(tag);
        node->setPosition(at);
        boardLayer->addChild(node, 0);
        condTags.push_back(tag);
        condNodes.push_back(node);
        if (model->isCondHelperTurnedOff(tag)) node->disable();
    };
    for (int row = 0; row < model->getHeight(); ++row) {
        const std::vector<ModelCondStruct> conds = model->getLCondInRow(row);
        const int n = static_cast<int>(conds.size());
        for (int j = 0; j < n; ++j) {
            const engine::Vec2 point(static_cast<float>(j), static_cast<float>(row));
            addCond(conds[static_cast<size_t>(j)], getTagByLCondPoint(point), mapPoint_lCond2layer(point, n));
        }
    }
    for (int column = 0; column < model->getWidth(); ++column) {
        const std::vector<ModelCondStruct> conds = model->getTCondInCol(column);
        const int n = static_cast<int>(conds.size());
        for (int j = 0; j < n; ++j) {
            const engine::Vec2 point(static_cast<float>(column), static_cast<float>(j));
            addCond(conds[static_cast<size_t>(j)], getTagByTCondPoint(point), mapPoint_tCond2layer(point, n));
        }
    }
}

// Gives the centre of a cell, hence the added half cell: with cells of 20 and leftOffset 60,
// column 2 lands at 40 + 60 + 10 = 110.
engine::Vec2 GameplayScene::mapPoint_grip2layer(const engine::Vec2& point) const {
    const float s = cellSize;
    return engine::Vec2(s * point.x + leftOffset + s / 2, s * point.y + topOffset + s / 2);
}

// Clues are pushed against the grid, and spare places stay at the outer edge. With lCondMax 3,
// count 2 and cells of 20, clue 0 is at (3 - 2 + 0) * 20 + 10 = 30 and clue 1 at 50, beside the
// grid's edge at 60.
engine::Vec2 GameplayScene::mapPoint_lCond2layer(const engine::Vec2& point, int count) const {
    const float s = cellSize;
    return engine::Vec2((static_cast<float>(lCondMax - count) + point.x) * s + s / 2, s * point.y + topOffset + s / 2);
}

engine::Vec2 GameplayScene::mapPoint_tCond2layer(const engine::Vec2& point, int count) const {
    const float s = cellSize;
    return engine::Vec2(s * point.x + leftOffset + s / 2, (static_cast<float>(tCondMax - count) + point.y) * s + s / 2);
}

engine::Vec2 GameplayScene::mapPoint_layer2grip(const engine::Vec2& position) const {
    const float dx = position.x - leftOffset;
    const float dy = position.y - topOffset;
    auto index = [this](float d) {
        float i = std::trunc(d / cellSize);
        // Truncation alone would put -5 in cell 0, since -5 / 20 truncates to zero. The extra step
        // makes it -1, so a touch in the clue area is not taken for the first column or row.
        if (d < 0) i -= 1.0f;
        return i;
    };
    return engine::Vec2(index(dx), index(dy));
}

// Moves a point to the nearest cell of the grid. A point that comes back unchanged was inside,
// which is how the touch handlers test for a hit.
engine::Vec2 GameplayScene::normalizeGripPoint(const engine::Vec2& point) const {
    // The floor of 0 keeps the upper bound from dropping under the lower one, which std::clamp
    // does not allow.
    const float maxX = static_cast<float>(std::max(0, model->getWidth() - 1));
    const float maxY = static_cast<float>(std::max(0, model->getHeight() - 1));
    return engine::Vec2(std::clamp(point.x, 0.0f, maxX), std::clamp(point.y, 0.0f, maxY));
}

// Column 3, row 2 gives 1003002. Tags stay distinct as long as row indices are below 1000.
int32_t GameplayScene::getTagByGridPoint(const engine::Vec2& point) {
    return static_cast<int32_t>(point.x) * 1000 + static_cast<int32_t>(point.y) + kCellTagBase;
}

int32_t GameplayScene::getTagByLCondPoint(const engine::Vec2& point) { return ModelLevel::__getTagByLCondPoint(point); }

int32_t GameplayScene::getTagByTCondPoint(const engine::Vec2& point) { return ModelLevel::__getTagByTCondPoint(point); }

GridCellNode* GameplayScene::getCellNode(const engine::Vec2& point) const {
    // Found through the index rather than by tag: a refresh after every touch
    // would otherwise search thousands of children once per cell.
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    // Without the column check, x equal to the width would yield the next row's first cell: at
    // width 10, (10, 2) gives index 30, which is (0, 3).
    if (x < 0 || y < 0 || x >= model->getWidth() || y >= model->getHeight()) return nullptr;
    const size_t index = static_cast<size_t>(y) * static_cast<size_t>(model->getWidth()) + static_cast<size_t>(x);
    return index < cellNodes.size() ? cellNodes[index] : nullptr;
}

// Copies the model's pen colours into the existing cells, then lets the clues follow, as their
// automatic cross-off depends on the marks.
void GameplayScene::updateGridVisualState() {
    if (boardLayer == nullptr) return;
    for (int y = 0; y < model->getHeight(); ++y) {
        for (int x = 0; x < model->getWidth(); ++x) {
            const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
            if (GridCellNode* cell = getCellNode(point)) cell->setPenColor(model->getUserPenColorByPoint(point));
        }
    }
    updateCondNodesState();
}
