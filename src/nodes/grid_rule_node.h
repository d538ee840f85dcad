#pragma once

// The ruler shown while a stroke is drawn: three strips along the line, the
// cells before the stroke, the stroke itself (highlighted) and the cells
// after it, each labelled with its number of cells. It lies on the board
// layer, so it mirrors itself back like the other board nodes.

#include "engine/scene/node.h"

class GridRuleNode : public engine::Node {
public:
    static GridRuleNode* create();
    bool init() override;
    ~GridRuleNode() override;

    // `direction` 1 for a stroke along a row, -1 along a column; `start` and
    // `end` are the stroke's first and last cell index on the line (either
    // order), `length` the line's number of cells, `cellSize` in screen
    // units. Replaces any ruler drawn before.
    void drawRules(int direction, int start, int end, int length, float cellSize);

    static constexpr float kStripHeight = 60.0f;  // design units
    static constexpr float kLabelFontSize = 22.0f;  // design units
    static constexpr float kColumnLabelRotation = 90.0f;

protected:
    GridRuleNode() = default;
};
