/*
 * Builds the ruler of one line as up to three labelled strips, laid end to end along the node's
 * own x axis from its origin. drawRules drops all children and starts afresh, so nothing carries
 * over from one stroke to the next. Placing the node, and turning it for a column, is left to the
 * caller.
 */
#include "nodes/grid_rule_node.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/dim.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "helpers/helper_label.h"
#include "helpers/stage_ext.h"

namespace {

struct Segment {
    int cells;
    bool stroke;
};

}  // namespace

GridRuleNode* GridRuleNode::create() {
    auto* node = new GridRuleNode();
    return engine::autoreleasedOrNull(node, node->init());
}

bool GridRuleNode::init() {
    if (!engine::Node::init()) return false;
    setScaleY(-1.0f);
    return true;
}

GridRuleNode::~GridRuleNode() = default;

void GridRuleNode::drawRules(int direction, int start, int end, int length, float cellSize) {
    removeAllChildren();

    const int lo = std::min(start, end);
    const int hi = std::max(start, end);
    // The three counts add up to the length. Start 3, end 1 and length 10 give lo 1 and hi 3, so 1
    // cell before, 3 in the stroke and 6 after.
    const Segment before{lo, false};
    const Segment stroke{hi - lo + 1, true};
    const Segment after{length - hi - 1, false};
    // A column ruler is turned when it is placed, so it reads from the far end
    // of the column and its labels turn back to stand upright.
    const bool alongRow = direction >= 0;
    // With the counts 1, 3 and 6 a row's strips read 1, 3, 6 and a column's 6, 3, 1.
    const std::array<Segment, 3> segments = alongRow ? std::array<Segment, 3>{before, stroke, after}
                                                     : std::array<Segment, 3>{after, stroke, before};
    const float labelRotation = alongRow ? 0.0f : kColumnLabelRotation;

    const float stripHeight = Dim::F(kStripHeight);
    float x = 0.0f;
    for (const Segment& segment : segments) {
        // A stroke that touches an end of the line has no cells on that side; its segment gets
        // neither a strip nor a label 0, and takes up no width.
        if (segment.cells < 1) continue;
        const float width = static_cast<float>(segment.cells) * cellSize;
        engine::Sprite* strip = StageExt::createSpriteSafely(segment.stroke ? "rule-active.png" : "rule.png", false);
        if (!strip) continue;
        if (!strip->getSpriteFrame()) strip->setTextureRect(engine::Rect(0, 0, width, stripHeight));
        // Anchored at its corner, so x is the strip's left edge and the running sum below places
        // the next strip right against it.
        strip->setAnchorPoint(engine::Vec2(0, 0));
        strip->setPosition(x, 0);
        addChild(strip);

        if (engine::Label* label = HelperLabel::createBold(std::to_string(segment.cells), Dim::FS(kLabelFontSize))) {
            label->setPosition(Dim::getPointBySpriteAndAnchor(strip, engine::Vec2(0.5f, 0.7f)));
            label->setRotation(labelRotation);
            strip->addChild(label);
        }
        x += width;
    }
}
