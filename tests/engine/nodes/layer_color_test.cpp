/*
 * Draws solid colour layers and compares pixels near their edges with the expected colours,
 * covering size, blending and mirroring, and reads back the colour that a layer reports to an
 * inspector. The director is shared by the whole process, so the fixture resets it on both sides
 * of a test. It sets the visible size after that reset, since a layer created without a size is
 * expected to measure 320 by 240.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/nodes/layer_color.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::LayerColor;
using test_support::colorNear;

class LayerColorTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setVisibleSize(engine::Size(320, 240));
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        RenderFixture::TearDown();
    }
};

TEST_F(LayerColorTest, FillsItsRectangleFromTheBottomLeftCorner) {
    engine::Scene* scene = engine::Scene::create();
    LayerColor* back = LayerColor::create(Color4B(0, 0, 255, 255));
    LayerColor* paper = LayerColor::create(Color4B(255, 255, 255, 255), 100, 50);
    ASSERT_TRUE(scene && back && paper);
    // No size was passed for this layer, so the value has to come from the visible size.
    EXPECT_EQ(back->getContentSize(), engine::Size(320, 240));
    paper->setPosition(20, 30);
    // The blue layer goes in first so that the white one is drawn over it.
    scene->addChild(back);
    scene->addChild(paper);
    engine::Director::getInstance()->runWithScene(scene);
    drawRunningScene();
    // At (20, 30) with size 100 by 50, the paper covers 20..120 by 30..80: its position is its
    // bottom-left corner. The first two probes are just inside opposite corners, the next three
    // just past the right, top and left edges.
    EXPECT_PRED3(colorNear, worldPixelAt(21, 31), Color4B(255, 255, 255, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(119, 79), Color4B(255, 255, 255, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(121, 50), Color4B(0, 0, 255, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(50, 81), Color4B(0, 0, 255, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(19, 50), Color4B(0, 0, 255, 255), 0);
    // pixelAt counts rows from the top while worldPixelAt counts upward, so this probe is near the
    // top right corner and shows that the blue layer reaches it.
    EXPECT_PRED3(colorNear, pixelAt(300, 5), Color4B(0, 0, 255, 255), 0);
}

TEST_F(LayerColorTest, OpacityIsTheColoursAlphaAndBlends) {
    engine::Node* root = engine::Node::create();
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), 200, 200);
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 128), 100, 100);
    ASSERT_TRUE(root && white && veil);
    EXPECT_EQ(veil->getOpacity(), 128);
    root->addChild(white);
    root->addChild(veil);
    drawNode(root);
    // Black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127. The tolerance of 2 allows
    // for rounding in the blend. The point at (150, 150) is past the veil and stays plain white.
    EXPECT_PRED3(colorNear, worldPixelAt(50, 50), Color4B(127, 127, 127, 255), 2);
    EXPECT_PRED3(colorNear, worldPixelAt(150, 150), Color4B(255, 255, 255, 255), 0);
    veil->setOpacity(255);
    drawNode(root);
    EXPECT_PRED3(colorNear, worldPixelAt(50, 50), Color4B(0, 0, 0, 255), 0);
    // setOpacity must write through to the alpha of the stored colour, which was 128 at creation.
    EXPECT_EQ(veil->getColor4B(), Color4B(0, 0, 0, 255));
}

TEST_F(LayerColorTest, MirroredLayerStaysOnItsRectangle) {
    // The preview frame is mirrored about its centre: it must cover the same pixels.
    engine::Node* root = engine::Node::create();
    LayerColor* frame = LayerColor::create(Color4B(198, 198, 198, 255), 55, 55);
    frame->setPosition(100, 100);
    frame->setRotationSkewX(180);
    root->addChild(frame);
    drawNode(root);
    // The layer covers 100..155 both ways. Mirrored about its corner instead of its centre, it
    // would leave (101, 101) uncovered; (100, 160) is just above its top edge.
    EXPECT_PRED3(colorNear, worldPixelAt(101, 101), Color4B(198, 198, 198, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(154, 154), Color4B(198, 198, 198, 255), 0);
    EXPECT_PRED3(colorNear, worldPixelAt(100, 160), Color4B(0, 0, 0, 255), 0);
}

TEST_F(LayerColorTest, InspectorGetsTheColour) {
    struct Fields : engine::NodeInspector {
        std::map<std::string, std::string> text;
        void field(const char* key, const std::string& value) override { text[key] = value; }
        void field(const char*, double) override {}
        void field(const char*, bool) override {}
    } fields;
    LayerColor* layer = LayerColor::create(Color4B(222, 0, 10, 200), 4, 4);
    layer->inspect(fields);
    // The colour is reported as one string of decimals in the order red, green, blue, alpha.
    // Neither a scene nor a draw is needed for it.
    EXPECT_EQ(fields.text["color"], "222,0,10,200");
}

}  // namespace
