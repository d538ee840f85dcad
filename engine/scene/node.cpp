/*
 * Keeps a tree of retained children and passes enter, exit, cleanup, opacity and drawing down
 * through it. Timers, actions and listeners live in the director's managers, keyed by the node, so
 * a node pauses, resumes and removes them there as its running_ state changes. Children are sorted
 * lazily: changes that may break the order set childrenDirty_, and readers that depend on the
 * order sort first. Handlers may change the tree in the middle of a walk, which is why lists are
 * copied or swapped out before handlers run.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/render_context.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Children are taken one by one from a retained copy, so enter and exit
// handlers may add or remove siblings while the walk goes on.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

// Sorting key: z-order, then order of arrival.
class NodeOrdering {
public:
    static bool before(const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        // Siblings get distinct arrival numbers, so no two compare equal and std::sort, which is
        // not stable, still yields one fixed order.
        return a->orderOfArrival_ < b->orderOfArrival_;
    }
};

Node::Node() = default;

Node* Node::create() {
    auto* n = new Node();
    // The autorelease pool is cleared at the end of mainLoop, so a new node must be added to a
    // parent or retained before then.
    return autoreleasedOrNull(n, n->init());
}

bool Node::init() { return true; }

Node::~Node() {
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    if (eventListenerCount_ > 0) director->getEventDispatcher()->removeEventListenersForTarget(this);
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        // A child retained elsewhere outlives this node, so its parent_ must not go on pointing
        // here.
        child->parent_ = nullptr;
        child->release();
    }
}

// --- hierarchy ----------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child == nullptr) {
        logTagged("node", "addChild: null child ignored");
        return;
    }
    addChild(child, child->localZOrder_, child->name_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        logTagged("node", "addChild: null child ignored");
        return;
    }
    addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        logTagged("node", "addChild: null child ignored");
        return;
    }
    // Set before the insertion, because insertChild may run the child's onEnter, which can then
    // read its tag.
    child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) {
        logTagged("node", "addChild: null child ignored");
        return;
    }
    // The overloads without a name pass the child's own name_ by reference; comparing addresses
    // spots that and skips assigning the string to itself.
    if (&name != &child->name_) child->setName(name);
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (child->parent_ != nullptr) {
        logTagged("node", "addChild: the node already has a parent");
        return;
    }
    // The walk starts at this node, so it also catches a node added to itself. With A holding B
    // and B holding C, adding A to C climbs C, B, A and stops there; without the check the tree
    // would become a loop and the recursive walks would not end.
    for (const Node* p = this; p != nullptr; p = p->parent_) {
        if (p == child) {
            logTagged("node", "addChild: a node cannot become its own descendant");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // While the list is clean its last child has the highest z-order, so comparing with that one
    // is enough. After z-orders 0 and 5, adding 5 keeps the list clean, since the newcomer arrived
    // last, while adding 3 marks it dirty.
    if (!children_.empty() && children_.back()->localZOrder_ > localZOrder) childrenDirty_ = true;
    children_.push_back(child);
    child->updateDisplayedOpacity(opacityForChildren());
    // Kept last, since onEnter may remove the child again. Under a parent that is not running, the
    // child waits for that parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Out of the list first: a handler that removes the child again while it
    // exits finds nothing to do.
    children_.erase(it);
    // The list's reference is still held here, so the child survives its own handlers. parent_
    // also stays set until they have run: they can reach the parent, and an attempt to add the
    // child elsewhere meanwhile is refused by insertChild.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Without a parent nothing dims the node, and 255 gives it back its own opacity.
    child->updateDisplayedOpacity(255);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> leaving;
    // With the list emptied first, a handler that removes a sibling finds nothing in detachChild,
    // so no child is released twice. Children added by a handler go into the fresh list and stay.
    leaving.swap(children_);
    childrenDirty_ = false;
    for (Node* child : leaving) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->updateDisplayedOpacity(255);
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so this node may be gone when the call returns;
    // nothing here may touch it afterwards.
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh arrival number moves the child behind siblings of equal z-order, even when its
    // z-order does not change: reordering A to 0 among A, B, C at 0 gives B, C, A, so A is drawn
    // last.
    child->orderOfArrival_ = nextOrderOfArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_ != nullptr) {
        parent_->reorderChild(this, z);
    } else {
        // With no siblings to sort against, the value is just kept; addChild without a z-order
        // uses it later.
        localZOrder_ = z;
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(), NodeOrdering::before);
    childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    // Sorting first settles which of several children with the same tag is found: the one with the
    // lowest z-order, then the earliest arrival.
    sortChildrenIfNeeded();
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    sortChildrenIfNeeded();
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    // This is the live list, not a copy: adding or removing children while iterating over it
    // invalidates the iterators.
    return children_;
}

void Node::collectInDrawOrder(std::vector<Node*>& out) const {
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Children below zero come before the node itself, the rest after it: z-orders -1, 0, 2 give
    // -1, self, 0, 2. Hidden nodes are collected too, since visible_ is not consulted. The
    // director reads the result backwards to offer the back key to the topmost layer first.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->collectInDrawOrder(out);
    out.push_back(const_cast<Node*>(this));
    for (; i < children_.size(); ++i) children_[i]->collectInDrawOrder(out);
}

// --- geometry -------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) on 200 by 100 gives (100, 50).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }

void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

void Node::setRotation(float degrees) {
    setRotationSkewX(degrees);
    setRotationSkewY(degrees);
}

void Node::setRotationSkewX(float degrees) { rotationSkewX_ = degrees; }

void Node::setRotationSkewY(float degrees) { rotationSkewY_ = degrees; }

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ != nullptr ? parent_->opacityForChildren() : 255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    for (Node* child : children_) child->updateDisplayedOpacity(opacityForChildren());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Multiplied as unsigned and rounded down: 128 under a parent at 128 gives 16384 / 255, which
    // is 64. A parent at 255 leaves the node's own value unchanged.
    displayedOpacity_ = static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255u);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

// --- transforms -------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 p = position_;
    // The position then names the untransformed bottom-left corner instead of the anchor, while
    // scaling and turning still happen about the anchor.
    if (ignoreAnchorPointForPosition_) p += anchor;
    // The minus makes positive degrees turn clockwise with y pointing up: at 90 the x axis (1, 0)
    // maps to (0, -1). rotationSkewY_ turns the x axis and rotationSkewX_ the y axis, so equal
    // values give a plain rotation and unequal ones a skew.
    const float rx = -degreesToRadians(rotationSkewX_);
    const float ry = -degreesToRadians(rotationSkewY_);
    AffineTransform t;
    t.a = std::cos(ry) * scaleX_;
    t.b = std::sin(ry) * scaleX_;
    t.c = -std::sin(rx) * scaleY_;
    t.d = std::cos(rx) * scaleY_;
    // The translation is solved so that the anchor lands exactly on p whatever the scale and
    // rotation.
    t.tx = p.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = p.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, the same order visit uses, so the node's own transform
    // applies first and the root's last.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's content size only; children reaching
    // beyond it do not count.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- life on the stage --------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    for (const RefPtr<Node>& child : snapshot(children_)) {
        // Skips children a handler has removed or that have already entered, and stops entering
        // more if a handler made this node exit. A child added during the walk is entered by
        // insertChild, as running_ is already true.
        if (child->parent_ == this && running_ && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    // Cleared before the walk, so a child added by an exit handler is not entered into a node that
    // is leaving.
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Exit only pauses actions and timers; this removes them, here and in the whole subtree. A
    // node detached without cleanup keeps them paused, and they resume at its next onEnter.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->cleanup();
    }
}

// --- scheduling -----------------------------------------------------------------

void Node::schedule(const Callback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // Work scheduled before the node is on stage starts paused; onEnter resumes it.
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const Callback& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const Callback& callback, const std::string& key) {
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const Callback& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this, !running_); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

// --- actions --------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        logTagged("node", "runAction: null action ignored");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left alone.
    if (action == nullptr || action->getOriginalTarget() != this) return;
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- drawing --------------------------------------------------------------------

void Node::visit(RenderContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // A hidden node hides its whole subtree, whose displayed opacities stay as they were.
    if (!visible_) return;
    displayedOpacity_ = static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255u);
    // Composed on the way down, so each node costs one concat instead of a climb to the root.
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    sortChildrenIfNeeded();
    const uint8_t passed = opacityForChildren();
    std::size_t i = 0;
    // Keep this order in step with collectInDrawOrder, or the back key would reach layers in
    // another order than they are drawn.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(context, toWorld, passed);
    draw(context, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(context, toWorld, passed);
}

void Node::draw(RenderContext&, const AffineTransform&) {}

void Node::inspect(NodeInspector&) const {}

void Node::coverTheScreen() {
    // At position (0, 0) the bottom-left corner sits on the parent's origin while scaling and
    // turning go about the centre: for 1280 by 800 the anchor and p are both (640, 400), leaving
    // no translation. The size is read once, so a later setVisibleSize does not resize the node.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setContentSize(Director::getInstance()->getVisibleSize());
}

}  // namespace engine
