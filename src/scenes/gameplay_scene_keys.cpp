// Keyboard play on the board: a cursor over the cells and the keys that
// paint, mark and erase under it, each a stroke of its own that Shift with an
// arrow carries along the line, as a finger's stroke would be. Hints by key
// are in gameplay_scene_keys_hint.cpp.

#include <algorithm>
#include <cmath>

#include "engine/input/event_listener_desktop.h"
#include "engine/nodes/clipping_rectangle_node.h"
#include "engine/nodes/layer_color.h"
#include "managers/sounds_manager.h"
#include "models/model_level.h"
#include "nodes/board_cursor_node.h"
#include "scenes/gameplay_scene.h"

namespace {

// Above the cells and the grid lines, below the ruler.
constexpr int kCursorZ = 25;

}  // namespace

bool GameplayScene::onKeyPressed(int key, unsigned modifiers) {
    if (isWiki || model == nullptr) return false;
    const bool ctrl = (modifiers & engine::kKeyModifierCtrl) != 0;
    const bool shift = (modifiers & engine::kKeyModifierShift) != 0;
    if ((modifiers & engine::kKeyModifierAlt) != 0) return false;
    if (ctrl) {
        if (key == 'z' && !shift) {
            endKeyStroke();
            undo();
            return true;
        }
        if ((key == 'y' && !shift) || (key == 'z' && shift)) {
            endKeyStroke();
            redo();
            return true;
        }
        return false;
    }
    // The finger's stroke owns the board until it is lifted.
    if (boardLayer == nullptr || strokeActive) return false;
    const bool hinting = toolsGroup == kToolsGroupHint;
    switch (key) {
        case engine::kKeyLeft: moveKeyCursor(-1, 0, shift); break;
        case engine::kKeyRight: moveKeyCursor(1, 0, shift); break;
        case engine::kKeyUp: moveKeyCursor(0, -1, shift); break;
        case engine::kKeyDown: moveKeyCursor(0, 1, shift); break;
        case engine::kKeySpace:
            if (hinting) {
                hintAtCursor();
            } else {
                keyStrokeAtCursor(drawTool, true);
            }
            return true;
        // X and Backspace act whatever the group, as the secondary button does.
        case 'x': keyStrokeAtCursor(kDrawToolEmpty, false); return true;
        case engine::kKeyBackspace: keyStrokeAtCursor(kDrawToolEraser, false); return true;
        case 'h': hintKey(); return true;
        default:
            if (key >= '1' && key <= '6') return pickColourByKey(key - '1');
            return false;
    }
    // The hint's preview goes where the cursor goes.
    if (hinting) {
        placeKeyHint();
        hintHelper_userDidClickPointAtField();
    }
    return true;
}

void GameplayScene::moveKeyCursor(int dx, int dy, bool extend) {
    showCursor();
    const engine::Vec2 next = normalizeGripPoint(keyCursor + engine::Vec2(static_cast<float>(dx), static_cast<float>(dy)));
    if (!extend) {
        endKeyStroke();
        keyCursor = next;
        placeCursor();
        return;
    }
    // At the edge the stroke waits: nothing to carry it onto.
    if (next == keyCursor) return;
    const int direction = dx != 0 ? 1 : -1;
    if (!keyStrokeActive || (keyStrokeDirection != 0 && keyStrokeDirection != direction)) {
        // A stroke is locked to its line: turning starts the next one here,
        // doing what the last did (or what the selected tool does; a hint
        // paints nothing).
        const kDrawToolType selected = toolsGroup == kToolsGroupHint ? kDrawToolNone : drawTool;
        const int value = keyStrokeActive ? keyStrokeValue : static_cast<int>(selected);
        endKeyStroke();
        if (!toolWritesCells(value)) {
            keyCursor = next;
            placeCursor();
            return;
        }
        model->pushStateToUndoStack();
        model->setUserPenColorByPoint(keyCursor, value);
        keyStrokeActive = true;
        keyStrokeValue = value;
    }
    keyStrokeDirection = direction;
    keyCursor = next;
    model->setUserPenColorByPoint(keyCursor, keyStrokeValue);
    placeCursor();
    afterKeyMove();
}

void GameplayScene::keyStrokeAtCursor(kDrawToolType tool, bool tap) {
    showCursor();
    endKeyStroke();
    if (!toolWritesCells(tool)) return;
    model->pushStateToUndoStack();
    keyStrokeValue = strokeValue(tool, tap, model->getUserPenColorByPoint(keyCursor));
    model->setUserPenColorByPoint(keyCursor, keyStrokeValue);
    keyStrokeActive = true;
    keyStrokeDirection = 0;
    afterKeyMove();
}

bool GameplayScene::pickColourByKey(int index) {
    std::vector<kDrawToolType> colours;
    for (kDrawToolType value : model->getColorsList()) {
        if (value > kDrawToolEmpty) colours.push_back(value);
    }
    if (index < 0 || static_cast<size_t>(index) >= colours.size()) return false;
    endKeyStroke();
    // The colours are buttons of the draw group: show them with the choice.
    if (toolsGroup != kToolsGroupDraw) clickOnToolsGroup(kToolsGroupDraw);
    clickOnDrawTool(colours[static_cast<size_t>(index)]);
    return true;
}

void GameplayScene::afterKeyMove() {
    SoundsManager::manager()->playShortClick();
    updateGridVisualState();
    updateUndoButtonState();
    performCheckIsLevelComplete(kStrokeCheckDelay);
}

void GameplayScene::showCursor() {
    if (cursorNode != nullptr || boardLayer == nullptr) return;
    cursorNode = BoardCursorNode::create();
    boardLayer->addChild(cursorNode, kCursorZ);
    placeCursor();
}

void GameplayScene::placeCursor(bool bringIntoView) {
    if (cursorNode == nullptr || boardContainer == nullptr || boardClip == nullptr) return;
    // The board's scale on the screen: the zoom times the screen's own.
    const engine::Vec2 origin = boardLayer->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 unit = boardLayer->convertToWorldSpace(engine::Vec2(1, 0));
    const float pixelsPerUnit = std::max(0.0001f, std::abs(unit.x - origin.x));
    const engine::Vec2 centre = mapPoint_grip2layer(keyCursor);
    cursorNode->frameCell(centre, cellSize, BoardCursorNode::kLinePixels / pixelsPerUnit);
    if (!bringIntoView) return;

    // A zoomed board moves under the paper so the cell stays in view.
    const engine::Vec2 inClip = boardClip->convertToNodeSpace(boardLayer->convertToWorldSpace(centre));
    const engine::Vec2 clipOrigin = boardClip->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 clipUnit = boardClip->convertToWorldSpace(engine::Vec2(1, 0));
    const float clipPixelsPerUnit = std::max(0.0001f, std::abs(clipUnit.x - clipOrigin.x));
    const float reach = cellSize * pixelsPerUnit / clipPixelsPerUnit;
    const engine::Size paperSize = paper != nullptr ? paper->getContentSize() : engine::Size();
    const float halfWidth = paperSize.width / 2 - reach;
    const float halfHeight = paperSize.height / 2 - reach;
    engine::Vec2 shift;
    if (halfWidth > 0 && std::abs(inClip.x) > halfWidth) shift.x = (inClip.x > 0 ? halfWidth : -halfWidth) - inClip.x;
    if (halfHeight > 0 && std::abs(inClip.y) > halfHeight)
        shift.y = (inClip.y > 0 ? halfHeight : -halfHeight) - inClip.y;
    if (shift != engine::Vec2::zero()) updateGridPosition(shift);
}
