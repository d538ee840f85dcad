/*
 * Checks where the layout helpers put nodes in rows, columns and button grids, and how a point is
 * converted to a scaled root's space. The tests build bare nodes of known size, hand them to a
 * helper together with a parent and an offset, and compare the resulting centres with sums worked
 * out by hand. Some helpers place a node by its corner and others by its centre, so a test reads
 * either the computed centre or the raw position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "helpers/helper_ui.h"
#include "helpers/stage_ext.h"
#include "tests/support/ui_fixture.h"

namespace {

class LayoutTest : public UiFixture {
protected:
    std::vector<engine::Node*> boxes(const std::vector<engine::Size>& sizes) {
        std::vector<engine::Node*> out;
        for (const engine::Size& size : sizes) {
            engine::Node* node = engine::Node::create();
            node->setContentSize(size);
            out.push_back(node);
        }
        return out;
    }
    // Holds for nodes whose position is their lower left corner, as it adds half the size to it.
    static engine::Vec2 centreOf(const engine::Node* node) {
        return node->getPosition() + engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
    }
};

TEST_F(LayoutTest, RowOfCornerAnchoredNodes) {
    engine::Node* parent = engine::Node::create();
    const auto nodes = boxes({{10, 4}, {20, 6}, {30, 8}});
    const struct {
        engine::Vec2 offset;
        // The widths 10, 20 and 30 make a row of 60 that starts 30 left of the offset, so the
        // centres lie at -25, -10 and 15. The offset 100 shifts them to 75, 90 and 115, while the
        // returned half width stays 30.
        float centres[3];
    } cases[] = {{{0, 0}, {-25, -10, 15}}, {{100, 7}, {75, 90, 115}}};
    for (const auto& c : cases) {
        // The same nodes are laid out again in the second case, and they must lose their parent
        // before they can be added once more.
        parent->removeAllChildren();
        EXPECT_FLOAT_EQ(StageExt::alignNodesListHorizontal(nodes, parent, c.offset, 3), 30);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(nodes[i]->getParent(), parent);
            EXPECT_EQ(nodes[i]->getLocalZOrder(), 3);
            EXPECT_FLOAT_EQ(centreOf(nodes[i]).x, c.centres[i]) << i;
            EXPECT_FLOAT_EQ(centreOf(nodes[i]).y, c.offset.y) << i;
        }
    }
}

TEST_F(LayoutTest, ColumnStartsAtTheTop) {
    engine::Node* parent = engine::Node::create();
    const auto nodes = boxes({{10, 10}, {20, 20}, {30, 30}});
    // The column of 60 runs from 30 down to -30, and the return value is that lower end without
    // the offset's 1.
    EXPECT_FLOAT_EQ(StageExt::alignNodesListVertical(nodes, parent, engine::Vec2(5, 1), -2), -30);
    const float expected[] = {25, 10, -15};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i]->getLocalZOrder(), -2);
        EXPECT_FLOAT_EQ(centreOf(nodes[i]).x, 5);
        EXPECT_FLOAT_EQ(centreOf(nodes[i]).y, expected[i] + 1) << i;
    }
}

TEST_F(LayoutTest, CentredRowSetsTheCentres) {
    engine::Node* parent = engine::Node::create();
    const auto nodes = boxes({{10, 4}, {20, 6}, {30, 8}});
    StageExt::alignNodesList(nodes, parent, engine::Vec2(0, 3), 0);
    const float expected[] = {-25, -10, 15};
    // Compares the raw positions: here the helper sets the centre as the position, whereas the row
    // test above has to add half the size.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nodes[i]->getPosition(), engine::Vec2(expected[i], 3)) << i;
}

TEST_F(LayoutTest, ShopButtonsInOneOrTwoRows) {
    const struct {
        int count;
        int perRow;
        int inTopRow;
    } cases[] = {{5, 3, 3}, {3, 3, 3}, {4, 3, 3}, {2, 0, 2}};
    for (const auto& c : cases) {
        engine::Node* parent = engine::Node::create();
        const auto buttons = boxes(std::vector<engine::Size>(static_cast<std::size_t>(c.count), {40, 30}));
        HelperUI::alignShopButtons(buttons, parent, engine::Vec2(100, 200), 4, c.perRow);
        const bool twoRows = c.count > c.inTopRow;
        // Two rows of height 30 sit half a height above and below 200, at 215 and 185.
        const float topY = twoRows ? 215 : 200;
        for (int i = 0; i < c.count; ++i) {
            const bool top = i < c.inTopRow;
            const int inRow = top ? c.inTopRow : c.count - c.inTopRow;
            const int index = top ? i : i - c.inTopRow;
            // Each row is centred on 100 by itself. With five buttons the top row lies at 60, 100
            // and 140, and the bottom one at 80 and 120.
            const float x = 100 - 20.0f * static_cast<float>(inRow) + 40.0f * static_cast<float>(index) + 20;
            EXPECT_EQ(buttons[i]->getPosition(), engine::Vec2(x, top ? topY : 185)) << c.count << "/" << i;
            EXPECT_EQ(buttons[i]->getParent(), parent);
        }
    }
    engine::Node* parent = engine::Node::create();
    HelperUI::alignShopButtons({}, parent, engine::Vec2(), 0, 3);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(LayoutTest, ConvertToWorldSpaceUndoesTheRootScale) {
    engine::Node* root = engine::Node::create();
    root->setScale(2);
    engine::Node* node = engine::Node::create();
    node->setPosition(100, 50);
    root->addChild(node);
    scene->addChild(root);
    // The point (10, 10) in the node is (110, 60) in the root, and the root's scale of 2 makes it
    // (220, 120) in the world. The helper has to give back (110, 60).
    const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(10, 10));
    EXPECT_EQ(StageExt::convertToWorldSpace(root, node, engine::Vec2(10, 10)), world / 2);
    EXPECT_EQ(world, engine::Vec2(220, 120));
}

}  // namespace
