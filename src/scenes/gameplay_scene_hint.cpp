// The hint group of the gameplay screen: the player places a preview of the
// chosen size on the grid, sees which of its cells the stars pay for, and
// applies it to open those cells with the solution, one star per cell. Short
// tips guide a first-time player until the first hint that was paid for.

#include <algorithm>

#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "gateways/pellamy_gateway.h"
#include "helpers/helper_ui.h"
#include "helpers/stage_ext.h"
#include "lib/drive.h"
#include "managers/localize.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "managers/user_vars_manager.h"
#include "models/hint_area.h"
#include "models/model_level.h"
#include "nodes/grid_cell_node.h"
#include "scenes/gameplay_scene.h"

namespace {

// Previews a hint under the finger and, once applied, writes the solution into the covered cells
// and deducts the stars. Touches pass through drawHintHelperAtPoint, which records the hint's
// place in hintPoint and hintShown; together with hintSize these decide which cells are covered,
// both for the preview and for applyHintHelper. Lifting the finger keeps the preview but drops the
// lit row and column. Tips run alongside, with lastHintTip holding back repeats.
constexpr float kStarFlightTime = 2.0f;
constexpr int kFlyingStarZ = 99999;

// The saved flag becomes 1 once a paid hint is applied; until then the default of 0 keeps the tips
// on.
bool tipsSwitchedOff() { return morvane::Drive::shared()->getInt(GameplayScene::kKeyHintsUsed, 0) == 1; }

void showTip(int message) { PellamyGateway::gateway()->showNotificationMessage(Localize::I()->msg(message)); }

}  // namespace

bool GameplayScene::onTouchBegan_onHint(const engine::Vec2& position) {
    if (boardLayer == nullptr) return false;
    const engine::Vec2 point = mapPoint_layer2grip(boardLayer->convertToNodeSpace(position));
    // A touch has to begin inside the grid, while later moves are clamped to it, so a finger
    // sliding off keeps the hint at the nearest cell.
    if (!(point == normalizeGripPoint(point))) return false;
    drawHintHelperAtPoint(point, true);
    return true;
}

void GameplayScene::onTouchMoved_onHint(const engine::Vec2& position) {
    if (boardLayer == nullptr) return;
    drawHintHelperAtPoint(normalizeGripPoint(mapPoint_layer2grip(boardLayer->convertToNodeSpace(position))), true);
}

void GameplayScene::onTouchEnded_onHint(const engine::Vec2& position) {
    if (boardLayer == nullptr) return;
    drawHintHelperAtPoint(normalizeGripPoint(mapPoint_layer2grip(boardLayer->convertToNodeSpace(position))), false);
    drawMenuSecondaryTools();
    hintHelper_userDidClickPointAtField();
}

// Depends on hintShown and hintPoint, so it must be called after they are set and before
// hideHintHelper clears them; with no hint shown the list is empty.
std::vector<engine::Vec2> GameplayScene::getHintApplyPointsByHintSize() const {
    if (!hintShown || !model) return {};
    return HintArea::cells(static_cast<int>(hintSize), hintPoint, model->getWidth(), model->getHeight());
}

void GameplayScene::drawHintHelperAtPoint(const engine::Vec2& at, bool withLines) {
    // `at` may be the hint point itself, which hiding clears.
    const engine::Vec2 point = at;
    // Clears the previous preview first, or cells the hint has moved away from would stay lit.
    hideHintHelper();
    hintShown = true;
    hintPoint = point;
    const std::vector<engine::Vec2> covered = getHintApplyPointsByHintSize();
    const int paid = HintArea::paidCells(static_cast<int>(covered.size()), UserVarsManager::manager()->getHintsCount());
    for (size_t i = 0; i < covered.size(); ++i) {
        if (GridCellNode* cell = getCellNode(covered[i])) {
            // Stars pay for cells in list order: with 9 covered and 4 paid, indices 0 to 3 get
            // kDrawToolStar and 4 to 8 get kDrawToolStarOff.
            cell->setPreviewPenColor(static_cast<int>(i) < paid ? kDrawToolStar : kDrawToolStarOff, true);
        }
    }
    if (!withLines || !model) return;
    // While the finger is down the hint's row and column are lit, so the
    // player sees where it stands against the clues.
    auto lineAt = [this](const engine::Vec2& cellAt) {
        GridCellNode* cell = getCellNode(cellAt);
        // Paid cells already carry the star preview and keep it where the lit row or column
        // crosses them.
        if (cell == nullptr || cell->getPreviewPenColor() == kDrawToolStar) return;
        cell->setPreviewPenColor(kDrawToolStar, false);
    };
    const int row = static_cast<int>(point.y);
    const int column = static_cast<int>(point.x);
    for (int x = 0; x < model->getWidth(); ++x) lineAt(engine::Vec2(static_cast<float>(x), static_cast<float>(row)));
    for (int y = 0; y < model->getHeight(); ++y) {
        lineAt(engine::Vec2(static_cast<float>(column), static_cast<float>(y)));
    }
}

void GameplayScene::drawHintHelperAtLastPoint() {
    if (hintShown) drawHintHelperAtPoint(hintPoint, false);
}

void GameplayScene::hideHintHelper() {
    if (!hintShown) return;
    // Goes through the whole grid because the lit row and column reach beyond the covered cells.
    for (GridCellNode* cell : cellNodes) cell->unsetPreviewColor();
    hintPoint = engine::Vec2::zero();
    hintShown = false;
}

void GameplayScene::clickOnHintTool(kHintToolType size) {
    // Runs before the size comparison, so choosing the current size again can still bring up the
    // tip.
    hintHelper_userDidClickToolbarHintButton();
    if (size == hintSize) return;
    hintSize = size;
    drawMenuSecondaryTools();
    SoundsManager::manager()->playClickOnTool();
}

void GameplayScene::applyHintHelper() {
    if (!hintShown || !model) return;
    // Taken before hideHintHelper below, after which the list would come back empty.
    const std::vector<engine::Vec2> covered = getHintApplyPointsByHintSize();
    if (!hintIsPaidFor()) {
        hintHelper_userDidClickApplyHint(false);
        SoundsManager::manager()->playShortClick();
        SceneManager::manager()->runSceneShop("");
        return;
    }
    hintHelper_userDidClickApplyHint(true);
    // The undo state is saved before the first cell is written, so that it holds the board without
    // the hint.
    model->pushStateToUndoStack();
    model->fixUserDidUseStar();
    hideHintHelper();
    for (const engine::Vec2& point : covered) {
        const kDrawToolType value = model->getEtalonPenColorByPoint(point);
        model->setUserPenColorByPoint(point, value);
        GridCellNode* cell = getCellNode(point);
        if (cell == nullptr) continue;
        if (engine::Sprite* star = HelperUI::getFlyObjectInstance()) {
            addChild(star, kFlyingStarZ);
            // The star is a child of the scene while the cell sits in the scaled, flipped board
            // layer, so the target is converted through the cell's parent.
            const engine::Vec2 to = StageExt::convertToWorldSpace(this, cell->getParent(), cell->getPosition());
            StageExt::flyAnimateObject(star, starsCounterPosition, to, kStarFlightTime, nullptr);
        }
        cell->setPenColor(value);
        cell->markAsShowedViaStar();
    }
    // Charges for each covered cell, including those that already held the right value: 9 covered
    // cells cost 9 stars.
    UserVarsManager::manager()->decHintsCount(static_cast<int>(covered.size()));
    updateUndoButtonState();
    drawMenuSecondaryTools();
    SoundsManager::manager()->playUseHints();
    performCheckIsLevelComplete(kHintCheckDelay);
}

void GameplayScene::hintHelper_userDidClickHintsGroupButton() {
    // Only an immediate repeat is held back: once another tip has replaced the number in
    // lastHintTip, this one can show again.
    if (tipsSwitchedOff() || lastHintTip == 1) return;
    lastHintTip = 1;
    showTip(Localize::kMsgHintHelpUseStars);
}

void GameplayScene::hintHelper_userDidClickToolbarHintButton() {
    if (tipsSwitchedOff() || lastHintTip == 2) return;
    lastHintTip = 2;
    showTip(Localize::kMsgHintHelpSelectPosition);
}

void GameplayScene::hintHelper_userDidClickPointAtField() {
    if (tipsSwitchedOff() || lastHintTip == 3) return;
    lastHintTip = 3;
    showTip(Localize::kMsgHintHelpCheck);
}

// The first paid hint shows its closing tip and then sets the flag that silences all the tips,
// this method's included. A refused hint leaves the flag alone, so guidance continues.
void GameplayScene::hintHelper_userDidClickApplyHint(bool applied) {
    if (tipsSwitchedOff()) return;
    if (applied) {
        showTip(Localize::kMsgHintHelpDone);
        morvane::Drive::shared()->setInt(kKeyHintsUsed, 1);
    } else {
        showTip(Localize::kMsgNoStars);
    }
}
