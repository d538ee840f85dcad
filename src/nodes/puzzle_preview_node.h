#pragma once

// A small picture of a puzzle for lists and the complete screen: a grey
// frame, a light grid and one coloured square per painted cell. It is made of
// colour layers, not images, so it scales to any grid size. Built once; the
// model is only read during the call.

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "models/draw_tool_type.h"

namespace engine {
class LayerColor;
}

class ModelLevel;

class PuzzlePreviewNode : public engine::Node {
public:
    enum kPuzzlePreviewMode : int32_t {
        kPuzzlePreviewModeEtalon = 1,        // the solution, opaque
        kPuzzlePreviewModeEtalonShadow = 2,  // the solution, faint
        kPuzzlePreviewModeUser = 3,          // the player's grid, opaque
    };

    static PuzzlePreviewNode* create();
    bool init() override;
    ~PuzzlePreviewNode() override;

    // The whole picture; `cellSize` is in design units. Without `showEtalon`
    // it shows the player's grid plus the list item's size label, colour dots
    // and solved badge; with it, the bare solution.
    void drawForModelLevel(ModelLevel* level, float cellSize, bool showEtalon);
    // Adds the cell squares (side `cellSize` in screen units) to the grid
    // background; true when at least one was added.
    bool drawPuzzlePreview(ModelLevel* level, float cellSize, kPuzzlePreviewMode mode);

    static engine::Color4B getColorByPenColor(kDrawToolType value);
    // Where a cell's square goes on the grid background: one unit of line
    // before every cell.
    static engine::Vec2 getPointPosition(const engine::Vec2& point, float cellSize);

    engine::LayerColor* getCellsLayer() const { return cellsLayer; }

    static constexpr uint8_t kShadowOpacity = 32;
    static constexpr int kFrameZ = 1;
    static constexpr int kSizeLabelZ = 100;
    static constexpr int kBadgeZ = 10;

protected:
    PuzzlePreviewNode() = default;

private:
    void drawListDetails(ModelLevel* level);

    engine::LayerColor* cellsLayer = nullptr;  // in the node tree
};
