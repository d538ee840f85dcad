/*
 * Exercises the node tree: child order, drawing order, lookup, refused additions, removal,
 * ownership and opacity. Traced nodes report their events to a shared log and are counted while
 * alive, and the fixture compares that count before and after each test. Nodes start out held by
 * the autorelease pool, which drains each frame, so a node needs a parent or an explicit reference
 * to live past advanceFrames.
 */
#include <gtest/gtest.h>

#include "engine/actions/action_interval.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/test_nodes.h"
#include "tests/support/engine_fixture.h"

using coretest::eventLog;
using coretest::liveNodes;
using coretest::TracedNode;
using engine::Node;

namespace {

class NodeHierarchy : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eventLog().clear();
        liveBefore_ = liveNodes();
    }
    void TearDown() override {
        // The base tear-down has to come first: the count can return to its starting value only
        // after the engine has let go of the running scene and the pooled nodes.
        EngineFixture::TearDown();
        EXPECT_EQ(liveNodes(), liveBefore_) << "nodes leaked or freed twice";
    }

    std::vector<std::string> names(const Node* parent) const {
        std::vector<std::string> out;
        for (const Node* c : parent->getChildren()) out.push_back(c->getName());
        return out;
    }

private:
    int liveBefore_ = 0;
};

}  // namespace

TEST_F(NodeHierarchy, ChildrenSortByZThenArrival) {
    Node* parent = Node::create();
    parent->addChild(TracedNode::create("a"), 1);
    parent->addChild(TracedNode::create("b"), -1);
    parent->addChild(TracedNode::create("c"), 1);
    parent->addChild(TracedNode::create("d"), 0);
    parent->addChild(TracedNode::create("e"), -1);
    // Equal z values keep their order of arrival: b and e at -1, d at 0, then a and c at 1.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    // Reordering puts the child last among its new equals.
    parent->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    parent->reorderChild(parent->getChildByName("d"), -5);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"d", "b", "e", "c", "a"}));
}

TEST_F(NodeHierarchy, VisitDrawsNegativeChildrenFirstAndSkipsInvisible) {
    TracedNode* root = TracedNode::create("root");
    root->addChild(TracedNode::create("front"), 2);
    root->addChild(TracedNode::create("back"), -1);
    TracedNode* hidden = TracedNode::create("hidden");
    hidden->addChild(TracedNode::create("under-hidden"));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    root->addChild(TracedNode::create("zero"), 0);

    coretest::NullContext context;
    root->visit(context, engine::AffineTransform::identity(), 255);
    // A node draws itself after its negative children and before the rest. "under-hidden" is
    // visible itself but is skipped along with its parent. There are no enter events because the
    // root was never put on a running scene.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"draw back", "draw root", "draw zero", "draw front"}));

    // The walk used by touches and queries includes the hidden subtree.
    std::vector<Node*> order;
    root->collectInDrawOrder(order);
    std::vector<std::string> walked;
    for (Node* n : order) walked.push_back(n->getName());
    EXPECT_EQ(walked, (std::vector<std::string>{"back", "root", "zero", "hidden", "under-hidden", "front"}));
}

TEST_F(NodeHierarchy, LookupByTagAndNameFollowsDrawOrder) {
    Node* parent = Node::create();
    Node* late = TracedNode::create("late");
    Node* early = TracedNode::create("early");
    parent->addChild(late, 5, 7);
    parent->addChild(early, 1, 7);
    // Both children carry tag 7. The one at z 1 wins although it was added second, because the
    // search follows the sorted order.
    EXPECT_EQ(parent->getChildByTag(7), early);
    EXPECT_EQ(parent->getChildByName("late"), late);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);

    // Removes only the first match, so the other child with the same tag is found next.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), late);
    parent->removeChildByName("late");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeHierarchy, RefusesBadAdditions) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    a->addChild(nullptr);
    a->addChild(b);   // already has a parent
    b->addChild(a);   // would make a cycle
    // A node cannot be its own child either. Each refused call leaves the tree as it was, so only
    // the very first addition counts.
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeHierarchy, RemovalFromARunningParentExitsAndCleansUpOnRequest) {
    engine::Scene* scene = showEmptyScene();
    TracedNode* kept = TracedNode::create("kept");
    TracedNode* dropped = TracedNode::create("dropped");
    scene->addChild(kept);
    scene->addChild(dropped);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"enter kept", "enter dropped"}));
    for (Node* n : {static_cast<Node*>(kept), static_cast<Node*>(dropped)}) {
        n->runAction(engine::MoveBy::create(1.0f, {10, 0}));
        n->schedule([](float) {}, 0.1f, "tick");
    }
    // Without these references the removed nodes would be destroyed, by the frames run below at
    // the latest, and could not be inspected.
    engine::RefPtr<Node> holdKept(kept);
    engine::RefPtr<Node> holdDropped(dropped);
    eventLog().clear();

    // Passing false still exits the node but leaves its action and timer in place, merely paused.
    // The plain removal on the next line also cleans up, which drops both.
    kept->removeFromParentAndCleanup(false);
    dropped->removeFromParent();
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"exit kept", "exit dropped", "cleanup dropped"}));
    EXPECT_FALSE(kept->isRunning());
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_EQ(dropped->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(dropped->isScheduled("tick"));

    // Put back on stage, the kept node carries on where it stopped.
    const engine::Vec2 before = kept->getPosition();
    advanceFrames(3);
    EXPECT_EQ(kept->getPosition(), before);
    scene->addChild(kept);
    advanceFrames(3);
    EXPECT_GT(kept->getPosition().x, before.x);
}

TEST_F(NodeHierarchy, ParentsOwnChildrenAndThePoolDrainsPerFrame) {
    const int base = liveNodes();
    TracedNode* parent = TracedNode::create("parent");
    // Stands for an owner outside the tree: it keeps the parent alive when the pool drains, and is
    // paired with the release() at the end.
    parent->retain();
    parent->addChild(TracedNode::create("x"));
    parent->addChild(TracedNode::create("y"));
    EXPECT_EQ(liveNodes(), base + 3);
    advanceFrames(1);  // the pool lets go; the parent holds its children
    EXPECT_EQ(liveNodes(), base + 3);
    // One reference is left, the parent's, now that the pool has dropped its own.
    EXPECT_EQ(parent->getChildren()[0]->getReferenceCount(), 1u);

    // The parent held the last reference to "x", so the node is freed at once, without waiting for
    // a frame.
    parent->removeChildByName("x");
    EXPECT_EQ(liveNodes(), base + 2);
    // Only the pool holds this one, so it counts as live until the next frame ends.
    TracedNode::create("orphan");
    EXPECT_EQ(liveNodes(), base + 3);
    advanceFrames(1);
    EXPECT_EQ(liveNodes(), base + 2);

    parent->release();  // takes the last child with it
    EXPECT_EQ(liveNodes(), base);
}

TEST_F(NodeHierarchy, WeakRefExpiresWithItsNode) {
    engine::WeakRef<Node> weak;
    {
        Node* n = TracedNode::create("short-lived");
        weak = engine::WeakRef<Node>(n);
        EXPECT_EQ(weak.get(), n);
        // The pool held the only reference, so n dangles from here on and only the weak reference
        // may still be asked.
        advanceFrames(1);
    }
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(NodeHierarchy, OpacityCascadesOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);

    parent->setCascadeOpacityEnabled(true);
    // Integer arithmetic: 200 * 128 / 255 is 25600 / 255, which truncates to 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade

    child->setCascadeOpacityEnabled(true);
    // The grandchild's own 255 is scaled by the child's displayed 100, not by the child's own 200,
    // so the cascade carries the parent's share down: 255 * 100 / 255 = 100.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 100);
    parent->setOpacity(255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200);

    child->removeFromParent();
    // No frame has run, so the pool still keeps the child alive after it leaves its parent.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
}
