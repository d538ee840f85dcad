/*
 * Checks which listeners are offered touches, wheel steps and keys, in which order, and what
 * happens when nodes or scenes change between events. Handlers append to one shared log, and a
 * test sends input, takes the log and compares it with the expected sequence. A listener that
 * returns true from its began handler claims the touch and receives the rest of it. Scene changes
 * asked of the director take effect at a later frame, so several tests step a frame between asking
 * and checking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;
using Log = std::vector<std::string>;

namespace {

class TouchDispatch : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = showEmptyScene();
    }

    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    // A node with a listener that logs "<name> began/moved/ended/cancelled"
    // and claims when `claims`.
    Node* listeningNode(const std::string& name, Node* parent, int z, bool claims, bool swallows) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        // Swallowing only takes effect together with a claim, which is why the two are separate
        // arguments.
        l->setSwallowTouches(swallows);
        // The name and the claim flag are captured by value because the handlers run long after
        // this helper has returned.
        l->onTouchBegan = [this, name, claims](Touch*, engine::Event* e) {
            log_.push_back(name + " began");
            // While a handler runs, the event's current target must be the node this listener was
            // registered for, not the topmost node or the scene.
            EXPECT_EQ(e->getCurrentTarget()->getName(), name);
            return claims;
        };
        l->onTouchMoved = [this, name](Touch* t, engine::Event*) {
            // Logs the horizontal step since the previous event, cut to a whole number, so a move
            // from x = 1 to x = 4 reads as 3.
            log_.push_back(name + " moved " + std::to_string(static_cast<int>(t->getDelta().x)));
        };
        l->onTouchEnded = [this, name](Touch*, engine::Event*) { log_.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, engine::Event*) { log_.push_back(name + " cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }

    // Hands over the log and leaves it empty, so each comparison covers only what happened since
    // the last call.
    Log take() {
        Log out;
        out.swap(log_);
        return out;
    }

    engine::Scene* scene_ = nullptr;
    Log log_;
};

}  // namespace

TEST_F(TouchDispatch, TopmostFirstClaimsFollowTheTouch) {
    // Draw order: back(-1), scene, middle(0) [its child inner(5)], front(3).
    listeningNode("back", scene_, -1, true, false);
    Node* middle = listeningNode("middle", scene_, 0, false, false);
    listeningNode("inner", middle, 5, true, false);
    listeningNode("front", scene_, 3, false, false);

    press({1, 1});
    // Touches are offered in reverse draw order. The z of 5 ranks inner only among the children of
    // middle, so it comes before its parent but after front. Nobody swallows, so all four hear the
    // touch; front and middle refuse it and hear nothing more.
    EXPECT_EQ(take(), (Log{"front began", "inner began", "middle began", "back began"}));
    move({4, 1});
    release({4, 1});
    EXPECT_EQ(take(), (Log{"inner moved 3", "back moved 3", "inner ended", "back ended"}));
    move({5, 5});  // no touch in progress
    EXPECT_TRUE(take().empty());
}

TEST_F(TouchDispatch, SwallowingClaimStopsTheOfferRefusalDoesNot) {
    listeningNode("low", scene_, 0, true, true);
    listeningNode("mid", scene_, 1, true, true);
    listeningNode("top", scene_, 2, false, true);  // refuses: swallowing does not apply
    tap({0, 0});
    // The refusal by top lets the touch pass on to mid, which claims and swallows it, so low is
    // never offered it although it would claim too.
    EXPECT_EQ(take(), (Log{"top began", "mid began", "mid ended"}));
}

TEST_F(TouchDispatch, OnlyRunningNodesAndEnabledListenersAreOffered) {
    Node* hidden = listeningNode("hidden", scene_, 0, true, false);
    hidden->setVisible(false);  // still offered: handlers judge visibility
    Node* offstage = Node::create();
    // The node has no parent to own it, so this reference keeps it alive for the rest of the test.
    engine::RefPtr<Node> hold(offstage);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](Touch*, engine::Event*) {
        log_.push_back("offstage began");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, offstage);
    Node* disabled = listeningNode("disabled", scene_, 1, true, false);
    dispatcher()->listenersForTarget(disabled).front()->setEnabled(false);

    tap({0, 0});
    EXPECT_EQ(take(), (Log{"hidden began", "hidden ended"}));
}

TEST_F(TouchDispatch, ListenersDieWithTheirNodes) {
    Node* n = listeningNode("n", scene_, 0, true, false);
    engine::WeakRef<EventListenerTouchOneByOne> listener(dispatcher()->listenersForTarget(n).front());
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    n->removeFromParent();
    // Stepping a frame lets go of the last temporary references; only then are the node and its
    // listener really destroyed.
    advanceFrames(1);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    EXPECT_TRUE(listener.expired());

    Node* m = listeningNode("m", scene_, 0, true, false);
    // The node stays in the scene, so the silence that follows comes from removing the listener
    // alone.
    dispatcher()->removeEventListenersForTarget(m);
    tap({0, 0});
    EXPECT_TRUE(take().empty());
}

TEST_F(TouchDispatch, HandlersMayRemoveNodesAndListenersMidDispatch) {
    Node* victim = listeningNode("victim", scene_, 0, true, false);
    Node* killer = Node::create();
    // The higher z puts killer ahead of victim in the offer, so victim's listener is still waiting
    // its turn when its node is destroyed.
    scene_->addChild(killer, 1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, victim](Touch*, engine::Event*) {
        log_.push_back("killer began");
        victim->removeFromParent();  // the next listener in line, destroyed now
        return true;
    };
    l->onTouchEnded = [this, killer](Touch*, engine::Event*) {
        log_.push_back("killer ended");
        killer->removeFromParent();  // its own node, and so itself
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, killer);
    advanceFrames(1);  // the parent is now the only owner: removal destroys
    engine::WeakRef<Node> weakVictim(victim), weakKiller(killer);
    press({0, 0});
    EXPECT_TRUE(weakVictim.expired());
    release({0, 0});
    EXPECT_TRUE(weakKiller.expired());
    // The absence of "victim began" shows that the dispatch skipped the destroyed listener and did
    // not work from a stale list.
    EXPECT_EQ(take(), (Log{"killer began", "killer ended"}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(TouchDispatch, ATouchClaimedOnALeavingSceneGoesNowhere) {
    listeningNode("old", scene_, 0, true, false);
    press({0, 0});
    showEmptyScene();
    move({2, 0});
    release({2, 0});
    // The scene is already gone when the move and the release arrive, so the claimed touch gets no
    // moved, no ended and no cancelled.
    EXPECT_EQ(take(), (Log{"old began"}));
}

TEST_F(TouchDispatch, ASceneOnItsWayOutTakesNoTouchAndItsTouchesEndAsCancelled) {
    struct Case {
        const char* change;
        std::function<void()> ask;
    };
    // The last case leaves the listening scene on top and replaces only the one below it, yet the
    // touch in progress is expected to be cancelled all the same.
    const Case cases[] = {
        {"a push", [this] { director()->pushScene(engine::Scene::create()); }},
        {"a replace", [this] { director()->replaceScene(engine::Scene::create()); }},
        {"a pop", [this] { director()->popScene(); }},
        {"a scene below replaced", [this] { director()->replaceSceneAt(0, engine::Scene::create()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The listening scene stands over another, so that it can be popped.
        showEmptyScene();
        director()->pushScene(engine::Scene::create());
        advanceFrames(1);
        engine::Scene* shown = director()->getRunningScene();
        listeningNode("old", shown, 0, true, false);

        dispatcher()->dispatchTouchBegan(1, {0, 0});
        c.ask();
        // Touch 2 starts after the change was asked for but before any frame has made it, so no
        // second "began" may appear. Touch 1 was claimed earlier and gets one cancel in place of
        // its move and end.
        dispatcher()->dispatchTouchBegan(2, {0, 0});
        dispatcher()->dispatchTouchMoved(1, {3, 0});
        dispatcher()->dispatchTouchEnded(2, {3, 0});
        dispatcher()->dispatchTouchEnded(1, {3, 0});
        EXPECT_EQ(take(), (Log{"old began", "old cancelled"}));
        EXPECT_FALSE(dispatcher()->isTouchActive(1));

        // Once the change is made, a scene still shown takes touches again.
        advanceFrames(1);
        // True only for the case that replaces the lower scene; after a push, a replace or a pop
        // another scene is running.
        if (director()->getRunningScene() == shown) {
            tap({0, 0});
            EXPECT_EQ(take(), (Log{"old began", "old ended"}));
        }
        // Empties the log so that nothing is carried into the next case.
        take();
    }
}

TEST_F(TouchDispatch, AListenerThatAskedForAnotherSceneHearsNoSecondTap) {
    int taps = 0;
    Node* button = Node::create();
    scene_->addChild(button);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, engine::Event*) { return true; };
    l->onTouchEnded = [this, &taps](Touch*, engine::Event*) {
        ++taps;
        director()->pushScene(engine::Scene::create());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    // Two taps before the next frame: the second reaches a screen on its way out.
    tap({0, 0});
    tap({0, 0});
    EXPECT_EQ(taps, 1);
    advanceFrames(1);
    // The starting scene plus one push. Had the second tap been heard, the depth would be 3.
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);

    // Back on it, it answers again.
    director()->popScene();
    advanceFrames(1);
    tap({0, 0});
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchDispatch, TouchKnowsWhereItStartedAndCameFrom) {
    Node* n = Node::create();
    scene_->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    Vec2 start, previous, location;
    l->onTouchBegan = [](Touch*, engine::Event*) { return true; };
    l->onTouchEnded = [&](Touch* t, engine::Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    drag({10, 10}, {50, 30}, 4);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(50, 30));  // the last move was already at the end
    EXPECT_EQ(location, Vec2(50, 30));

    // A second press without a release cancels the first touch.
    press({1, 1});
    EXPECT_TRUE(dispatcher()->isTouchActive(0));
    bool cancelled = false;
    // The handler is set after the touch was claimed and still takes effect, because the
    // listener's handlers are looked up when the event arrives.
    l->onTouchCancelled = [&cancelled](Touch*, engine::Event*) { cancelled = true; };
    press({2, 2});
    EXPECT_TRUE(cancelled);
}

TEST_F(TouchDispatch, FixtureQueriesWalkTheRunningSceneInDrawOrder) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->setTag(7);
    b->setTag(7);
    c->setTag(8);
    scene_->addChild(a, 2);
    scene_->addChild(b, 1);
    b->addChild(c);
    // Node b wins over a although it was added later, because its lower z puts it earlier in draw
    // order.
    EXPECT_EQ(findByTag(7), b);
    EXPECT_EQ(findByTag(9), nullptr);
    const auto tagged = findAll([](const Node& n) { return n.getTag() != Node::kInvalidTag; });
    // A parent comes before its children and a whole branch before the next sibling, so c stands
    // between b and a. The scene is filtered out because it carries no tag.
    EXPECT_EQ(tagged, (std::vector<Node*>{b, c, a}));
}

TEST_F(TouchDispatch, MouseButtonsWheelAndKeysReachDesktopListenersTopDown) {
    // Two desktop listeners and a plain touch listener above them.
    auto desktopNode = [this](const std::string& name, int z, bool handles) {
        Node* n = Node::create();
        scene_->addChild(n, z);
        auto* l = engine::EventListenerDesktop::create();
        l->onTouchBegan = [this, name](Touch* t, engine::Event*) {
            log_.push_back(name + " began " + std::to_string(static_cast<int>(t->getButton())));
            // Refusing lets the same touch reach the listeners below, so the log shows the button
            // number at every level.
            return false;
        };
        l->onScroll = [this, name, handles](const Vec2& p, float steps) {
            log_.push_back(name + " wheel " + std::to_string(static_cast<int>(p.x)) + " " +
                           std::to_string(static_cast<int>(steps)));
            return handles;
        };
        l->onKeyPressed = [this, name, handles](int key, unsigned modifiers) {
            log_.push_back(name + " key " + std::string(1, static_cast<char>(key)) + " " + std::to_string(modifiers));
            return handles;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    };
    desktopNode("low", 1, true);
    Node* high = desktopNode("high", 2, false);
    listeningNode("plain", scene_, 3, false, false);

    dispatcher()->dispatchTouchBegan(0, {5, 5}, engine::TouchButton::Secondary);
    EXPECT_EQ(take(), (Log{"plain began", "high began 1", "low began 1"}));

    // High returns false, so the wheel goes on to low, whose true becomes the result. The plain
    // listener on top has no wheel or key handler and leaves no entry.
    EXPECT_TRUE(dispatcher()->dispatchScroll({40, 0}, -3));
    EXPECT_EQ(take(), (Log{"high wheel 40 -3", "low wheel 40 -3"}));
    EXPECT_TRUE(dispatcher()->dispatchKeyPressed('z', engine::kKeyModifierCtrl));
    EXPECT_EQ(take(), (Log{"high key z 1", "low key z 1"}));

    // Only listeners of the running scene hear anything.
    high->removeFromParent();
    scene_->removeAllChildren();
    // With no listener left to handle the wheel the dispatch reports false, so the caller can tell
    // that the input was not used.
    EXPECT_FALSE(dispatcher()->dispatchScroll({1, 1}, 1));
    EXPECT_TRUE(take().empty());
}
