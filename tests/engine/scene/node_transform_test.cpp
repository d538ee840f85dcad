/*
 * Checks how nodes map points between their own space, their parent's and the world, and the
 * bounding boxes that follow from it. A table of cases runs each mapping forwards and backwards;
 * further tests cover nested nodes, a zero scale and the screen-sized scene and layer. The y axis
 * points up and positive rotation is clockwise in degrees. The tests without a fixture run no
 * frames, so they clear the autorelease pool themselves.
 */
#include <gtest/gtest.h>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

using engine::Node;
using engine::Vec2;

namespace {

// Needed mainly for the turned cases, since the float sine and cosine of a quarter turn are not
// exactly 1 and 0.
constexpr float kTol = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

struct TransformCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    engine::Size size;
    float scaleX, scaleY;
    // Equal values make a plain rotation; a difference between the two shears the node.
    float skewX, skewY;
    bool ignoreAnchor;
    Vec2 local;     // a point in the node's space
    Vec2 inParent;  // where it lands in the parent's space
};

// The mapping takes the point relative to the anchor, scales and turns it, then adds the position.
// For "scale about the anchor", (20,20) less the anchor (10,10) is (10,10), scaled to (20,30), and
// adding (100,100) gives (120,130). With the anchor ignored, the anchor offset is added back at
// the end: (0,0) less (50,25), doubled, is (-100,-50), and adding (50,25) gives (-50,-25).
const TransformCase kCases[] = {
    {"identity", {0, 0}, {0, 0}, {100, 50}, 1, 1, 0, 0, false, {10, 20}, {10, 20}},
    {"position only", {30, 40}, {0, 0}, {100, 50}, 1, 1, 0, 0, false, {10, 20}, {40, 60}},
    {"anchor lands on the position", {30, 40}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, false, {50, 25}, {30, 40}},
    {"anchor corner", {30, 40}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, false, {0, 0}, {-20, 15}},
    {"scale about the anchor", {100, 100}, {0.5f, 0.5f}, {20, 20}, 2, 3, 0, 0, false, {20, 20}, {120, 130}},
    {"clockwise quarter turn", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 90, false, {10, 0}, {0, -10}},
    {"quarter turn, y axis", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 90, false, {0, 10}, {10, 0}},
    {"turn about the anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, 90, false, {20, 10}, {50, 40}},
    {"skew x 180 mirrors vertically", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, 0, false, {10, 20}, {50, 40}},
    {"skew x 180 keeps x", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 180, 0, false, {20, 15}, {60, 45}},
    {"ignore anchor: position is the corner", {30, 40}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, true, {0, 0}, {30, 40}},
    {"ignore anchor: scale still about the centre", {0, 0}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, 0, true, {0, 0}, {-50, -25}},
};

}  // namespace

TEST(NodeTransform, MapsPointsIntoTheParent) {
    for (const TransformCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotationSkewX(c.skewX);
        n->setRotationSkewY(c.skewY);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.inParent);
        // And back again.
        expectNear(n->getParentToNodeTransform().apply(c.inParent), c.local);
    }
    // The nodes of every case wait in the pool until here, as no frame drains it.
    engine::AutoreleasePool::instance().clear();
}

TEST(NodeTransform, BoundingBoxIsTheContentInTheParent) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition({100, 100});
    // Half the size lies on each side of the position: 100 - 20 = 80 and 100 - 10 = 90.
    EXPECT_EQ(n->getBoundingBox(), engine::Rect(80, 90, 40, 20));
    n->setScale(2.0f);
    EXPECT_EQ(n->getBoundingBox(), engine::Rect(60, 80, 80, 40));
    n->setRotation(90);
    // The quarter turn swaps the scaled 80 by 40 box to 40 by 80 about the same centre. The
    // results pass through sine and cosine, so they are compared with a tolerance.
    const engine::Rect turned = n->getBoundingBox();
    EXPECT_NEAR(turned.origin.x, 80, kTol);
    EXPECT_NEAR(turned.origin.y, 60, kTol);
    EXPECT_NEAR(turned.size.width, 40, kTol);
    EXPECT_NEAR(turned.size.height, 80, kTol);
    engine::AutoreleasePool::instance().clear();
}

TEST(NodeTransform, NestedNodesComposeTheirTransforms) {
    Node* root = Node::create();
    root->setPosition({100, 200});
    root->setScale(2.0f);
    Node* child = Node::create();
    child->setPosition({10, 5});
    child->setRotation(90);
    root->addChild(child);
    Node* leaf = Node::create();
    leaf->setPosition({3, 0});
    child->addChild(leaf);

    // leaf origin: (3,0) in child -> turned clockwise -> (0,-3) -> + (10,5) = (10,2) in root
    // -> scaled 2 -> (20,4) -> + (100,200)
    expectNear(leaf->convertToWorldSpace({0, 0}), {120, 204});
    expectNear(leaf->convertToNodeSpace({120, 204}), {0, 0});
    // A point 1 unit along the leaf's x axis goes down the screen, doubled.
    expectNear(leaf->convertToWorldSpace({1, 0}), {120, 202});

    leaf->setContentSize({4, 6});
    leaf->setAnchorPoint({0.5f, 0.5f});
    // The AR forms measure from the anchor point, which is (2,3) in a 4 by 6 node. Setting size
    // and anchor has shifted the leaf's corner, so the two calls are compared with each other and
    // not with the earlier numbers.
    expectNear(leaf->convertToWorldSpaceAR({0, 0}), leaf->convertToWorldSpace({2, 3}));
    expectNear(leaf->convertToNodeSpaceAR(leaf->convertToWorldSpace({2, 3})), {0, 0});
    engine::AutoreleasePool::instance().clear();
}

TEST(NodeTransform, ScaledToZeroStaysFinite) {
    Node* n = Node::create();
    // A zero scale has no inverse, and dividing by its zero determinant would give infinity or
    // NaN. Only finiteness is required, not a particular point.
    n->setScale(0.0f);
    const Vec2 p = n->convertToNodeSpace({5, 5});
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
    engine::AutoreleasePool::instance().clear();
}

class ScreenNodes : public EngineFixture {};

TEST_F(ScreenNodes, FillTheVisibleArea) {
    // Has to come before the scene and layer are created, as they are expected to have this size
    // straight after create().
    setVisibleSize({1024, 768});
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    // The casts give the list a single element type; a Scene pointer and a Layer pointer would not
    // deduce one.
    for (Node* n : {static_cast<Node*>(scene), static_cast<Node*>(layer)}) {
        EXPECT_EQ(n->getContentSize(), engine::Size(1024, 768));
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(n->getBoundingBox(), engine::Rect(0, 0, 1024, 768));
    }
    // Scaling a layer keeps its centre where it was.
    layer->setScale(0.5f);
    expectNear(layer->convertToWorldSpace({512, 384}), {512, 384});
    // The corner lies (-512,-384) from the centre; halved to (-256,-192) and added to (512,384),
    // it lands on (256,192).
    expectNear(layer->convertToWorldSpace({0, 0}), {256, 192});
}
