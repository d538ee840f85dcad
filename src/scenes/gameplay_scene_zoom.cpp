// Zoom and move of the board, and the aids that help counting: the chess
// grid, the marks grid and the ruler of a stroke.

#include <algorithm>
#include <string>

#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "managers/options_manager.h"
#include "models/model_level.h"
#include "nodes/grid_rule_node.h"
#include "scenes/gameplay_scene.h"

namespace {

// The chess blocks and the spacing of the marks share this step, so the numbers stand along the
// edges of the shaded blocks.
constexpr int kChessBlock = 5;
constexpr float kMarkScale = 0.5f;
constexpr uint8_t kMarkOpacity = 100;

}  // namespace

// The allowed range is symmetric about zero and grows in step with the scale above minScale. A
// board 400 wide at 0.5 above minScale may move 200 times kPositionRangeFactor to either side.
engine::Vec2 GameplayScene::normalizeGridPositionInScale(const engine::Vec2& position, float scale) const {
    if (boardContainer == nullptr) return position;
    // The more the board is zoomed in, the further it may be moved; at the
    // fitted scale it stays centred.
    const float k = scale - minScale;
    const engine::Size board = boardContainer->getContentSize();
    // A scale below minScale would make the range negative, and std::clamp needs its lower bound
    // not above its upper one.
    const float rx = std::max(0.0f, k * board.width * kPositionRangeFactor);
    const float ry = std::max(0.0f, k * board.height * kPositionRangeFactor);
    return engine::Vec2(std::clamp(position.x, -rx, rx), std::clamp(position.y, -ry, ry));
}

// Returns true when the scale really changed; zoomAboutPoint relies on that to skip its shift at
// the limits.
bool GameplayScene::updateGridScale(float delta) {
    if (boardContainer == nullptr || delta == 0.0f) return false;
    const float current = boardContainer->getScale();
    // With limits 1 and 3, a board at 2.9 and a delta of 0.5 stops at 3; the next step inwards
    // changes nothing and returns false.
    const float next = std::clamp(current + delta, minScale, maxScale);
    if (next == current) return false;
    boardContainer->setScale(next);
    // The range depends on the scale, so the old position is clamped again: zooming out pulls a
    // moved board back towards the centre.
    boardContainer->setPosition(normalizeGridPositionInScale(boardContainer->getPosition(), next));
    // The cursor's lines keep their width on the screen.
    placeCursor(false);
    return true;
}

void GameplayScene::updateGridPosition(const engine::Vec2& delta) {
    if (boardContainer == nullptr) return;
    boardContainer->setPosition(
        normalizeGridPositionInScale(boardContainer->getPosition() + delta, boardContainer->getScale()));
}

void GameplayScene::zoomAboutPoint(float delta, const engine::Vec2& screenPoint) {
    if (boardContainer == nullptr || boardLayer == nullptr) return;
    // Taken before the scale changes, in the board's own coordinates, so the same spot of the
    // board can be found again afterwards.
    const engine::Vec2 anchored = boardLayer->convertToNodeSpace(screenPoint);
    if (!updateGridScale(delta)) return;
    // Shift the board back so the point that was under the pointer stays
    // there, as far as the allowed range lets it.
    const engine::Vec2 drifted = boardLayer->convertToWorldSpace(anchored);
    // The container's position is in its parent's space, so both points are converted there before
    // subtracting. A spot that drifted from 300 to 320 gives a shift of -20.
    const engine::Vec2 inParent = boardContainer->getParent()->convertToNodeSpace(screenPoint) -
                                  boardContainer->getParent()->convertToNodeSpace(drifted);
    updateGridPosition(inParent);
}

bool GameplayScene::onTouchBegan_onZoomAndMove(const engine::Vec2& position) {
    // While zooming and moving, strokeStart holds the last touch position rather than the start of
    // the gesture.
    strokeStart = position;
    return true;
}

void GameplayScene::onTouchMoved_onZoomAndMove(const engine::Vec2& position) {
    // Each move applies the distance since the previous event; without the update of strokeStart
    // below, earlier distances would be added again.
    updateGridPosition(position - strokeStart);
    strokeStart = position;
}

void GameplayScene::onTouchEnded_onZoomAndMove(const engine::Vec2& position) { flingVelocity = position - strokeStart; }

void GameplayScene::drawChessGrid() {
    chessGrid = engine::Node::create();
    chessGrid->setPosition(engine::Vec2(0, 0));
    chessGrid->setVisible(false);
    boardLayer->addChild(chessGrid, 0);
    const int width = model->getWidth();
    const int height = model->getHeight();
    for (int by = 0; by * kChessBlock < height; ++by) {
        for (int bx = 0; bx * kChessBlock < width; ++bx) {
            // The block at the origin stays clear and shading alternates from there in both
            // directions.
            if ((bx + by) % 2 == 0) continue;
            // The last block is cut at the board's edge: a width of 12 gives blocks of 5, 5 and 2
            // cells.
            const int w = std::min(kChessBlock, width - bx * kChessBlock);
            const int h = std::min(kChessBlock, height - by * kChessBlock);
            engine::LayerColor* block = engine::LayerColor::create(engine::Color4B(212, 212, 212, 255),
                                                                   static_cast<float>(w) * cellSize,
                                                                   static_cast<float>(h) * cellSize);
            block->setPosition(engine::Vec2(leftOffset + static_cast<float>(bx * kChessBlock) * cellSize,
                                            topOffset + static_cast<float>(by * kChessBlock) * cellSize));
            chessGrid->addChild(block);
        }
    }
}

void GameplayScene::drawMarksGrid() {
    marksGrid = engine::Node::create();
    marksGrid->setPosition(engine::Vec2(0, 0));
    marksGrid->setVisible(false);
    boardLayer->addChild(marksGrid, 0);
    const float quarter = cellSize / 4;
    auto mark = [this](int number, const engine::Vec2& at) {
        engine::Sprite* digit =
            StageExt::createSpriteSafely("condvalues/condvalue-" + std::to_string(number) + ".png", false);
        digit->setScale(kMarkScale, -kMarkScale);
        digit->setOpacity(kMarkOpacity);
        digit->setPosition(at);
        marksGrid->addChild(digit);
    };
    for (int y = 0; y < model->getHeight(); ++y) {
        for (int x = 0; x < model->getWidth(); ++x) {
            const engine::Vec2 centre = mapPoint_grip2layer(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            // Column numbers repeat on every fifth row and row numbers on every fifth column, both
            // counted from 1. Cell (5, 10) carries 6 and 11; the opposite quarter offsets keep the
            // two apart.
            if (y % kChessBlock == 0) mark(x + 1, centre + engine::Vec2(quarter, -quarter));
            if (x % kChessBlock == 0) mark(y + 1, centre + engine::Vec2(-quarter, quarter));
        }
    }
}

void GameplayScene::updateChessGridState() {
    if (chessGrid) chessGrid->setVisible(OptionsManager::manager()->isChessGridEnabled() && !isWiki);
}

void GameplayScene::updateMarksGridState() {
    if (marksGrid) marksGrid->setVisible(OptionsManager::manager()->isMarksGridEnabled() && !isWiki);
}

void GameplayScene::drawGridRule() {
    // The old ruler goes first, so at most one is kept, and a stroke without a direction just
    // clears it.
    removeGridRule();
    if (strokeDirection == 0 || boardLayer == nullptr) return;
    GridRuleNode* rule = GridRuleNode::create();
    if (rule == nullptr) return;
    if (strokeDirection == 1) {
        rule->drawRules(1, static_cast<int>(strokeStart.x), static_cast<int>(strokeEnd.x), model->getWidth(), cellSize);
        rule->setPosition(engine::Vec2(leftOffset, topOffset));
    } else {
        rule->drawRules(-1, static_cast<int>(strokeStart.y), static_cast<int>(strokeEnd.y), model->getHeight(), cellSize);
        // The column ruler is laid out like a row ruler and then turned, so its origin goes to the
        // other end of the column: 10 rows of 20 put it at topOffset + 200.
        rule->setRotation(90.0f);
        rule->setPosition(engine::Vec2(leftOffset, topOffset + static_cast<float>(model->getHeight()) * cellSize));
    }
    boardLayer->addChild(rule, kRulerZ);
    ruler = rule;
}

void GameplayScene::removeGridRule() {
    if (ruler == nullptr) return;
    ruler->removeFromParent();
    // Clearing the pointer keeps a later call from touching a node that the tree has let go.
    ruler = nullptr;
}
