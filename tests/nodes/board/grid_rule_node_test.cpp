/*
 * Checks the ruler drawn along a row or column while a stroke is made. drawRules splits the line
 * into up to three strips, the cells before the stroke, the stroke itself and the cells after it,
 * each labelled with its number of cells. The tests compare the strips in order with a table,
 * adding up their widths to find where the next one must begin.
 */
#include "nodes/grid_rule_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/nodes/label.h"
#include "helpers/helper_label.h"

namespace {

class GridRuleNodeTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        rule = GridRuleNode::create();
        ASSERT_NE(rule, nullptr);
        stage()->addChild(rule);
    }

    // Null unless the strip has exactly one child and it is a label, so a doubled label fails as
    // well as a missing one.
    static engine::Label* labelOf(engine::Node* strip) {
        return strip->getChildrenCount() == 1 ? dynamic_cast<engine::Label*>(strip->getChildren().front())
                                              : nullptr;
    }

    GridRuleNode* rule = nullptr;
};

constexpr float kCell = 40.0f;

// One expected strip: how many cells it spans and whether it is the stroke.
struct Segment {
    int cells;
    bool stroke;
};

struct RuleCase {
    const char* name;
    // direction is 1 for a row and -1 for a column; start and end are cell indexes, both included,
    // in either order.
    int direction, start, end, length;
    std::vector<Segment> segments;
};

TEST_F(GridRuleNodeTest, SegmentsAroundTheStroke) {
    // A stroke from 7 to 3 on 10 cells covers 3 to 7: three cells before, five inside, two after.
    // A column lists them the other way round, 2, 5, 3. A side without cells gets no strip, so a
    // stroke on cell 9 of a row leaves just 9 and 1.
    const RuleCase cases[] = {
        {"row stroke drawn backwards", 1, 7, 3, 10, {{3, false}, {5, true}, {2, false}}},
        {"row stroke forwards", 1, 3, 7, 10, {{3, false}, {5, true}, {2, false}}},
        {"column reads from the far end", -1, 7, 3, 10, {{2, false}, {5, true}, {3, false}}},
        {"single cell at the end of a row", 1, 9, 9, 10, {{9, false}, {1, true}}},
        {"single cell at the start of a row", 1, 0, 0, 10, {{1, true}, {9, false}}},
        {"single cell at the end of a column", -1, 9, 9, 10, {{1, true}, {9, false}}},
        {"whole line", 1, 0, 14, 15, {{15, true}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One node is redrawn for all cases, so the strip count also shows that the earlier strips
        // were removed.
        rule->drawRules(c.direction, c.start, c.end, c.length, kCell);
        const auto& strips = rule->getChildren();
        ASSERT_EQ(strips.size(), c.segments.size());
        // Left edge of the next strip; for the first case it takes the values 0, 120 and 320.
        float x = 0;
        for (size_t i = 0; i < strips.size(); ++i) {
            SCOPED_TRACE("segment " + std::to_string(i));
            engine::Node* strip = strips[i];
            const Segment& expected = c.segments[i];
            EXPECT_EQ(imageOf(strip), expected.stroke ? "rule-active.png" : "rule.png");
            EXPECT_EQ(strip->getAnchorPoint(), engine::Vec2(0, 0));
            EXPECT_EQ(strip->getPosition(), engine::Vec2(x, 0));
            EXPECT_EQ(strip->getContentSize(), engine::Size(expected.cells * kCell, Dim::F(60)));
            auto* sprite = static_cast<engine::Sprite*>(strip);
            // The texture area is as large as the strip, so the picture is not stretched when a
            // segment gets longer.
            EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, expected.cells * kCell, Dim::F(60)));

            engine::Label* label = labelOf(strip);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), std::to_string(expected.cells));
            EXPECT_EQ(label->getFontFile(), HelperLabel::kBoldFont);
            EXPECT_FLOAT_EQ(label->getFontSize(), Dim::FS(22));
            EXPECT_EQ(label->getPosition(), engine::Vec2(expected.cells * kCell * 0.5f, Dim::F(60) * 0.7f));
            // Labels are turned by a quarter for columns, to match a ruler that is itself laid
            // along the column.
            EXPECT_FLOAT_EQ(label->getRotation(), c.direction == 1 ? 0.0f : 90.0f);
            x += expected.cells * kCell;
        }
    }
}

TEST_F(GridRuleNodeTest, MirroredBackForTheBoardLayer) {
    EXPECT_FLOAT_EQ(rule->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(rule->getScaleY(), -1.0f);
    EXPECT_EQ(rule->getChildrenCount(), 0u);
}

}  // namespace
