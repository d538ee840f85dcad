// The hint group of the gameplay screen as far as the board and its toolbar
// need it: the chosen size and the preview's state. Placing, previewing and
// paying for hints, and their tips, arrive with the hints themselves; until
// then a touch on the board in the hint group is not followed.

#include "managers/sounds_manager.h"
#include "nodes/grid_cell_node.h"
#include "scenes/gameplay_scene.h"

bool GameplayScene::onTouchBegan_onHint(const engine::Vec2& /*position*/) { return false; }

void GameplayScene::onTouchMoved_onHint(const engine::Vec2& /*position*/) {}

void GameplayScene::onTouchEnded_onHint(const engine::Vec2& /*position*/) {}

std::vector<engine::Vec2> GameplayScene::getHintApplyPointsByHintSize() const { return {}; }

void GameplayScene::drawHintHelperAtPoint(const engine::Vec2& point, bool /*withLines*/) {
    hideHintHelper();
    hintPoint = point;
}

void GameplayScene::drawHintHelperAtLastPoint() {
    if (hintShown) drawHintHelperAtPoint(hintPoint, false);
}

void GameplayScene::hideHintHelper() {
    if (!hintShown) return;
    for (GridCellNode* cell : cellNodes) cell->unsetPreviewColor();
    hintPoint = engine::Vec2::zero();
    hintShown = false;
}

void GameplayScene::applyHintHelper() {}

void GameplayScene::hintHelper_userDidClickHintsGroupButton() {}

void GameplayScene::clickOnHintTool(kHintToolType size) {
    if (size == hintSize) return;
    hintSize = size;
    drawMenuSecondaryTools();
    SoundsManager::manager()->playClickOnTool();
}
