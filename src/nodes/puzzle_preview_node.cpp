/*
 * Draws a small picture of a puzzle: a frame, a grid inside it and one square for each painted
 * cell. drawForModelLevel sizes everything from the level, then has drawPuzzlePreview add the
 * player's cells or the solution's; if that adds no square, an option decides between a faint
 * solution and an "empty" picture. cellsLayer links the two methods and must be set before any
 * square can be drawn. Nothing drawn earlier is removed, so a node is drawn once.
 */
#include "nodes/puzzle_preview_node.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/dim.h"
#include "engine/base/log.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "managers/options_manager.h"
#include "models/model_level.h"

namespace {

constexpr const char* kTag = "PuzzlePreviewNode";

const engine::Color4B kFrameColor{198, 198, 198, 255};
const engine::Color4B kGridColor{222, 222, 222, 255};
const engine::Color4B kSizeLabelColor{128, 128, 128, 255};

constexpr float kDotScale = 0.33f;
constexpr float kDotPitch = 1.25f;  // dot widths from one dot's centre to the next
constexpr float kBadgeScale = 0.33f;

}  // namespace

PuzzlePreviewNode* PuzzlePreviewNode::create() {
    auto* node = new PuzzlePreviewNode();
    return engine::autoreleasedOrNull(node, node->init());
}

bool PuzzlePreviewNode::init() {
    if (!engine::Node::init()) return false;
    cellsLayer = nullptr;
    return true;
}

PuzzlePreviewNode::~PuzzlePreviewNode() = default;

engine::Color4B PuzzlePreviewNode::getColorByPenColor(kDrawToolType value) {
    return engine::Color4B(rgbForDrawTool(value), 255);
}

// Each cell takes its size plus a line of 1, and one more line comes before the first. With a cell
// size of 6, cell (0, 0) starts at (1, 1) and cell (2, 0) at (15, 1).
engine::Vec2 PuzzlePreviewNode::getPointPosition(const engine::Vec2& point, float cellSize) {
    return {(cellSize + 1.0f) * point.x + 1.0f, (cellSize + 1.0f) * point.y + 1.0f};
}

void PuzzlePreviewNode::drawForModelLevel(ModelLevel* level, float cellSize, bool showEtalon) {
    if (!level) {
        engine::logTagged(kTag, "no puzzle to draw");
        return;
    }
    const int width = std::max(0, level->getWidth());
    const int height = std::max(0, level->getHeight());

    // Rounded down to whole units so that the lines between cells stay exactly 1 wide. Five cells
    // of 6 make a grid of 5 * 7 + 1 = 36, and a padding of 3 on each side makes the frame 42.
    const float c = std::floor(Dim::F(cellSize));
    const float gridWidth = static_cast<float>(width) * (c + 1.0f) + 1.0f;
    const float gridHeight = static_cast<float>(height) * (c + 1.0f) + 1.0f;
    const float padding = std::trunc(c * 0.5f);

    const float frameWidth = gridWidth + 2.0f * padding;
    const float frameHeight = gridHeight + 2.0f * padding;
    engine::LayerColor* frame = engine::LayerColor::create(kFrameColor, frameWidth, frameHeight);
    if (!frame) return;
    // Upside down about its centre, so that row 0 of the puzzle is at the top.
    frame->setRotationSkewX(180.0f);
    // Puts the middle of the frame on the node's origin: a frame of 42 starts at -21. Truncating
    // keeps the offset whole for odd sizes.
    frame->setPosition(-std::trunc(frameWidth / 2.0f), -std::trunc(frameHeight / 2.0f));
    addChild(frame, kFrameZ);
    setContentSize(frame->getContentSize());

    cellsLayer = engine::LayerColor::create(kGridColor, gridWidth, gridHeight);
    if (!cellsLayer) return;
    // As a child of the frame the grid is turned with it, so squares can be placed by the puzzle's
    // own rows, counted from the top.
    cellsLayer->setPosition(padding, padding);
    frame->addChild(cellsLayer);

    // One square is enough to count as drawn, so the fallback below appears only while there is no
    // painted cell to show.
    bool drawn = drawPuzzlePreview(level, c, showEtalon ? kPuzzlePreviewModeEtalon : kPuzzlePreviewModeUser);
    if (!drawn) {
        if (OptionsManager::manager()->isPuzzlePreviewEnabled()) {
            drawPuzzlePreview(level, c, kPuzzlePreviewModeEtalonShadow);
        } else if (engine::Sprite* empty = StageExt::createSpriteSafely("selector/selector-puzzle-empty.png", false)) {
            // Added to the node and not to the frame, so it is not turned upside down. It has the
            // frame's z order but is added later, which puts it on top.
            addChild(empty, kFrameZ);
            const engine::Size& image = empty->getContentSize();
            if (image.width > 0 && image.height > 0) {
                const engine::Size& node = getContentSize();
                // The smallest ratio makes the whole picture fit, and the 1 keeps a small one from
                // being enlarged: an 84 x 84 picture on a 42 x 42 node is scaled by 0.5.
                empty->setScale(std::min({1.0f, node.width / image.width, node.height / image.height}));
            }
        }
    }

    if (!showEtalon) drawListDetails(level);
}

bool PuzzlePreviewNode::drawPuzzlePreview(ModelLevel* level, float cellSize, kPuzzlePreviewMode mode) {
    if (!level || !cellsLayer) return false;
    // Both etalon modes read the solution; they differ only in the opacity given to the squares.
    const bool fromSolution = mode != kPuzzlePreviewModeUser;
    bool added = false;
    for (int y = 0; y < level->getHeight(); ++y) {
        for (int x = 0; x < level->getWidth(); ++x) {
            const engine::Vec2 point(static_cast<float>(x), static_cast<float>(y));
            const kDrawToolType value =
                fromSolution ? level->getEtalonPenColorByPoint(point) : level->getUserPenColorByPoint(point);
            // Blank and erased cells leave the grid's colour showing and do not set added, so a
            // puzzle with nothing but blank marks still counts as not drawn.
            if (value == kDrawToolEmpty || value == kDrawToolEraser) continue;
            engine::LayerColor* square = engine::LayerColor::create(getColorByPenColor(value), cellSize, cellSize);
            if (!square) continue;
            square->setPosition(getPointPosition(point, cellSize));
            if (mode == kPuzzlePreviewModeEtalonShadow) square->setOpacity(kShadowOpacity);
            cellsLayer->addChild(square);
            added = true;
        }
    }
    return added;
}

void PuzzlePreviewNode::drawListDetails(ModelLevel* level) {
    const std::string sizeText = std::to_string(level->getWidth()) + "x" + std::to_string(level->getHeight());
    if (engine::Label* label = engine::Label::createWithTTF(sizeText, "fonts/Arial.ttf", Dim::FS(16), engine::Size::zero(),
                                                            engine::TextHAlignment::Left, engine::TextVAlignment::Top)) {
        label->setTextColor(kSizeLabelColor);
        label->setPosition(Dim::P(0, -73));
        addChild(label, kSizeLabelZ);
    }

    // Blank cells are no colour of their own: the dots show the paints only.
    std::vector<kDrawToolType> colours = level->getColorsList();
    // Only the first entry is examined, so this relies on the list having the blank value at its
    // front.
    if (!colours.empty() && colours.front() == kDrawToolEmpty) colours.erase(colours.begin());
    // k counts dot steps from the middle, which centres the row for any number of colours: three
    // give -1, 0, 1 and four give -1.5, -0.5, 0.5, 1.5. For a picture 40 wide a step is 40 * 1.25
    // * 0.33 = 16.5, so three dots land at -17, 0 and 16 after rounding down.
    float k = -(static_cast<float>(colours.size()) - 1.0f) * 0.5f;
    for (kDrawToolType colour : colours) {
        if (engine::Sprite* dot = StageExt::createSpriteSafely("point" + std::to_string(colour) + ".png", false)) {
            dot->setScale(kDotScale);
            dot->setPosition(std::floor(dot->getContentSize().width * kDotPitch * kDotScale * k), Dim::F(73));
            addChild(dot);
        }
        // Moves on even when a dot's picture could not be made, so the other dots keep their
        // places.
        k += 1.0f;
    }

    if (level->isGameComplete()) {
        if (engine::Sprite* badge = StageExt::createSpriteSafely("badge-complete.png", false)) {
            badge->setPosition(Dim::P(60, 40));
            badge->setScale(kBadgeScale);
            addChild(badge, kBadgeZ);
        }
    }
}
