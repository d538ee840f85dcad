// Drawing on the board: strokes locked to a row or a column, the tap cycle of
// the colour tools, and crossing out clues.

#include <algorithm>
#include <cmath>

#include "engine/nodes/layer_color.h"
#include "managers/sounds_manager.h"
#include "models/model_level.h"
#include "nodes/grid_cell_node.h"
#include "nodes/grid_cond_node.h"
#include "scenes/gameplay_scene.h"

namespace {

bool isColour(int value) { return (value >= kDrawToolColor1 && value <= kDrawToolColor5) || value == kDrawToolColor9; }

}  // namespace

bool GameplayScene::toolWritesCells(int tool) {
    return tool == kDrawToolEraser || tool == kDrawToolEmpty || isColour(tool);
}

int GameplayScene::strokeValue(kDrawToolType tool, bool tap, int current) {
    if (!tap || !isColour(tool)) return tool;
    // A tap cycles the cell: colour, blank mark, undecided.
    if (current == tool) return kDrawToolEmpty;
    if (current == kDrawToolEmpty) return kDrawToolEraser;
    return tool;
}

kDrawToolType GameplayScene::strokeTool() const {
    return strokeToolOverride != kDrawToolNone ? strokeToolOverride : drawTool;
}

bool GameplayScene::onTouchBegan_onDraw(const engine::Vec2& position) {
    if (boardLayer == nullptr) return false;
    const engine::Vec2 local = boardLayer->convertToNodeSpace(position);
    const engine::Vec2 point = mapPoint_layer2grip(local);
    if (point == normalizeGripPoint(point)) {
        strokeDirection = 0;
        strokeStart = point;
        strokeEnd = point;
        return true;
    }
    const engine::Size board = boardLayer->getContentSize();
    if (engine::Rect(0, 0, board.width, board.height).containsPoint(local)) {
        toggleCondAt(local);
        // A clue the marks prove placed stays dimmed whatever the tap did.
        updateCondNodesState();
    }
    return false;
}

void GameplayScene::toggleCondAt(const engine::Vec2& local) {
    const float side = std::floor(cellSize);
    // Kept beside the tags: a search by tag would walk every cell once per clue.
    for (size_t i = 0; i < condNodes.size() && i < condTags.size(); ++i) {
        GridCondNode* cond = condNodes[i];
        const int32_t tag = condTags[i];
        const engine::Vec2 centre = cond->getPosition();
        const engine::Rect square(centre.x - side / 2, centre.y - side / 2, side, side);
        if (!square.containsPoint(local)) continue;
        if (cond->getIsEnabled()) {
            cond->disable();
            model->turnOffCondHelperById(tag);
        } else {
            cond->enable();
            model->turnOnCondHelperById(tag);
        }
        SoundsManager::manager()->playShortClick();
        return;
    }
}

void GameplayScene::onTouchMoved_onDraw(const engine::Vec2& position) {
    if (boardLayer == nullptr) return;
    const engine::Vec2 n = normalizeGripPoint(mapPoint_layer2grip(boardLayer->convertToNodeSpace(position)));
    if (strokeDirection == 0) {
        if (n == strokeStart) return;
        strokeDirection = std::abs(strokeStart.x - n.x) >= std::abs(strokeStart.y - n.y) ? 1 : -1;
    }
    // The stroke's line previews the tool between its start and the finger,
    // and nothing elsewhere.
    const bool alongRow = strokeDirection == 1;
    const float from = alongRow ? strokeStart.x : strokeStart.y;
    const float to = alongRow ? n.x : n.y;
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const int length = alongRow ? model->getWidth() : model->getHeight();
    const kDrawToolType tool = strokeTool();
    for (int i = 0; i < length; ++i) {
        const float f = static_cast<float>(i);
        GridCellNode* cell = getCellNode(alongRow ? engine::Vec2(f, strokeStart.y) : engine::Vec2(strokeStart.x, f));
        if (cell == nullptr) continue;
        if (f >= lo && f <= hi) {
            cell->setPreviewPenColor(tool, true);
        } else {
            cell->unsetPreviewColor();
        }
    }
    strokeEnd = alongRow ? engine::Vec2(n.x, strokeStart.y) : engine::Vec2(strokeStart.x, n.y);
    drawGridRule();
}

void GameplayScene::onTouchEnded_onDraw(const engine::Vec2& /*position*/) {
    // The stroke ends where its last move left it: a finger lifted off the
    // window or beside the grid changes nothing the previews did not show.
    const kDrawToolType tool = strokeTool();
    if (toolWritesCells(tool)) {
        model->pushStateToUndoStack();
        const bool tap = strokeDirection == 0 && strokeEnd == strokeStart;
        const int x0 = static_cast<int>(std::min(strokeStart.x, strokeEnd.x));
        const int x1 = static_cast<int>(std::max(strokeStart.x, strokeEnd.x));
        const int y0 = static_cast<int>(std::min(strokeStart.y, strokeEnd.y));
        const int y1 = static_cast<int>(std::max(strokeStart.y, strokeEnd.y));
        const int value = strokeValue(tool, tap, model->getUserPenColorByPoint(strokeStart));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                model->setUserPenColorByPoint(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), value);
            }
        }
        SoundsManager::manager()->playShortClick();
    }
    performCheckIsLevelComplete(kStrokeCheckDelay);
}

void GameplayScene::removeAllPreviewColors() {
    for (int x = 0; x < model->getWidth(); ++x) {
        if (GridCellNode* cell = getCellNode(engine::Vec2(static_cast<float>(x), strokeStart.y))) cell->unsetPreviewColor();
    }
    for (int y = 0; y < model->getHeight(); ++y) {
        if (GridCellNode* cell = getCellNode(engine::Vec2(strokeStart.x, static_cast<float>(y)))) cell->unsetPreviewColor();
    }
}
