/*
 * Routes touches, scrolls and key presses to listeners bound to nodes of the running scene,
 * topmost node first. A touch is offered once, in dispatchTouchBegan; the listeners that claim it
 * are stored in touches_ under its id, and deliver sends later moves, the end or a cancel to those
 * claimers alone. Scrolls and keys keep no state: they go down the same order until a desktop
 * listener takes them. Handlers may change listeners and touches, so a dispatch walks retained
 * copies and checks each listener again before calling it.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The running scene already answered a tap or a key and is on its way out
// (replaced, popped, covered): a second tap before the change is made would
// act on it again, as a second back key would.
bool sceneIsLeaving() { return Director::getInstance()->hasPendingSceneChange(); }

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node) {
    if (listener == nullptr || node == nullptr) {
        logTagged("input", "addEventListener: null listener or node ignored");
        return;
    }
    if (listener->isRegistered()) {
        logTagged("input", "addEventListener: the listener is already bound to a node");
        return;
    }
    // The listener is retained but the node is not, so its listeners must be removed before it is
    // destroyed. eventListenerCount_ lets listenersTopDown skip nodes that have none.
    listener->retain();
    listener->node_ = node;
    ++node->eventListenerCount_;
    listeners_.push_back(listener);
}

void EventDispatcher::unbind(EventListenerTouchOneByOne* listener) {
    if (listener->node_ != nullptr && listener->node_->eventListenerCount_ > 0) --listener->node_->eventListenerCount_;
    // The delivery loops test for this null to pass over a listener removed while they still hold
    // it.
    listener->node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    unbind(listener);
    // Last: dropping the listener may drop captures that destroy nodes,
    // which call back in here.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (node == nullptr) return;
    std::vector<Node*> nodes{node};
    if (recursive) {
        nodes.clear();
        node->collectInDrawOrder(nodes);
    }
    std::vector<EventListenerTouchOneByOne*> gone;
    // Compacts in place and keeps the remaining order, which decides who is asked first among
    // listeners on one node.
    auto kept = listeners_.begin();
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (std::find(nodes.begin(), nodes.end(), (*it)->node_) != nodes.end()) {
            gone.push_back(*it);
        } else {
            *kept++ = *it;
        }
    }
    listeners_.erase(kept, listeners_.end());
    // All are unbound before the first release, since a release can destroy nodes that call back
    // in here and must find the list and counts settled.
    for (EventListenerTouchOneByOne* l : gone) unbind(l);
    for (EventListenerTouchOneByOne* l : gone) l->release();
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListenerTouchOneByOne*> gone;
    // Emptied first, so calls coming back in during the releases find nothing to remove; active
    // touches are dropped without a cancelled call.
    gone.swap(listeners_);
    touches_.clear();
    for (EventListenerTouchOneByOne* l : gone) unbind(l);
    for (EventListenerTouchOneByOne* l : gone) l->release();
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::listenersForTarget(const Node* node) const {
    std::vector<EventListenerTouchOneByOne*> found;
    for (EventListenerTouchOneByOne* l : listeners_) {
        if (l->node_ == node) found.push_back(l);
    }
    return found;
}

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (auto& t : touches_) {
        if (t->touch->getID() == id) return t.get();
    }
    return nullptr;
}

bool EventDispatcher::isTouchActive(int id) const {
    return std::any_of(touches_.begin(), touches_.end(), [id](const auto& t) { return t->touch->getID() == id; });
}

// Returns strong handles, so a listener that a handler removes stays valid until the dispatch is
// over.
std::vector<RefPtr<EventListenerTouchOneByOne>> EventDispatcher::listenersTopDown() const {
    std::vector<RefPtr<EventListenerTouchOneByOne>> candidates;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr || listeners_.empty()) return candidates;
    std::unordered_map<const Node*, std::vector<EventListenerTouchOneByOne*>> byNode;
    for (EventListenerTouchOneByOne* l : listeners_) byNode[l->node_].push_back(l);
    std::vector<Node*> order;
    scene->collectInDrawOrder(order);
    // Walked backwards because what is drawn last lies on top: with A, B and C drawn in turn and
    // listeners on A and C, C is asked first, then A. Listeners on one node stay in the order they
    // were added.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((*it)->eventListenerCount_ == 0) continue;
        auto found = byNode.find(*it);
        if (found == byNode.end()) continue;
        for (EventListenerTouchOneByOne* l : found->second) candidates.emplace_back(l);
    }
    return candidates;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& worldPoint, TouchButton button) {
    // A touch that never ended (a lost release) is cancelled rather than
    // left claimed forever.
    if (findTouch(id) != nullptr) dispatchTouchCancelled(id);

    const std::vector<RefPtr<EventListenerTouchOneByOne>> candidates = listenersTopDown();
    if (candidates.empty()) return;

    auto active = std::make_shared<ActiveTouch>();
    active->touch = std::make_unique<Touch>(id, worldPoint, button);
    for (const RefPtr<EventListenerTouchOneByOne>& l : candidates) {
        // Asked for by the touch's own handlers too: what lies beneath is leaving.
        if (sceneIsLeaving()) break;
        Node* node = l->node_;
        // Checked at each turn, not once up front, because an earlier handler may have unbound or
        // disabled this listener or stopped its node.
        if (node == nullptr || !l->isEnabled() || !node->isRunning() || !l->onTouchBegan) continue;
        EventTouch event(EventTouch::Phase::Began);
        event.setCurrentTarget(node);
        const auto handler = l->onTouchBegan;  // the handler may replace itself
        const bool claimed = handler(active->touch.get(), &event);
        // A handler that removes its own listener gets no further events, whatever it returned.
        if (claimed && l->isRegistered()) active->claimers.push_back(l);
        // A claim without swallowing lets lower listeners claim too, so one touch can have several
        // claimers; stopPropagation ends the offer even without a claim.
        if ((claimed && l->isSwallowTouches()) || event.isStopped()) break;
    }
    // An unclaimed touch leaves no entry, so deliver ignores its later events.
    if (!active->claimers.empty()) touches_.push_back(std::move(active));
}

// Calls offer for the enabled desktop listeners from the top until one returns true; the result
// tells the caller whether the event was taken.
template <typename Offer>
bool EventDispatcher::offerToDesktopListeners(const Offer& offer) const {
    for (const RefPtr<EventListenerTouchOneByOne>& l : listenersTopDown()) {
        auto* desktop = dynamic_cast<EventListenerDesktop*>(l.get());
        if (desktop == nullptr || l->node_ == nullptr || !l->isEnabled() || !l->node_->isRunning()) continue;
        if (offer(*desktop)) return true;
    }
    return false;
}

bool EventDispatcher::dispatchScroll(const Vec2& worldPoint, float steps) {
    return offerToDesktopListeners([&](const EventListenerDesktop& listener) {
        const auto handler = listener.onScroll;  // the handler may replace itself
        return handler && handler(worldPoint, steps);
    });
}

bool EventDispatcher::dispatchKeyPressed(int key, unsigned modifiers) {
    return offerToDesktopListeners([&](const EventListenerDesktop& listener) {
        const auto handler = listener.onKeyPressed;
        return handler && handler(key, modifiers);
    });
}

// Sends one phase to the claimers of the touch, in the order they claimed it. point is null for a
// cancel, which leaves the touch where it was; an id not in touches_ is ignored.
void EventDispatcher::deliver(int id, const Vec2* point, EventTouch::Phase phase) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const auto& t) { return t->touch->getID() == id; });
    if (it == touches_.end()) return;
    // Held here: a handler may clear the list (reset) while we deliver.
    const std::shared_ptr<ActiveTouch> active = *it;
    if (phase != EventTouch::Phase::Moved) {
        // Off the list before any handler runs, so a handler may start a
        // new touch with the same id.
        touches_.erase(it);
    }
    if (point != nullptr) active->touch->moveTo(*point);
    const std::vector<RefPtr<EventListenerTouchOneByOne>> claimers = active->claimers;
    const std::unique_ptr<Touch>& touch = active->touch;
    for (const RefPtr<EventListenerTouchOneByOne>& l : claimers) {
        Node* node = l->node_;
        // Unlike the began offer, this does not ask isEnabled: a listener disabled after claiming
        // still hears its touch end.
        if (node == nullptr || !node->isRunning()) continue;
        // On a leaving scene a touch moves nothing and ends as cancelled:
        // its listeners let go of it without acting.
        EventTouch::Phase heard = phase;
        if (sceneIsLeaving() && phase == EventTouch::Phase::Moved) continue;
        // Asked again for each claimer: if the first one's ended handler replaces the scene, the
        // second hears Cancelled.
        if (sceneIsLeaving() && phase == EventTouch::Phase::Ended) heard = EventTouch::Phase::Cancelled;
        std::function<void(Touch*, Event*)> handler;
        switch (heard) {
            case EventTouch::Phase::Moved: handler = l->onTouchMoved; break;
            case EventTouch::Phase::Ended: handler = l->onTouchEnded; break;
            case EventTouch::Phase::Cancelled: handler = l->onTouchCancelled; break;
            case EventTouch::Phase::Began: break;
        }
        if (!handler) continue;
        EventTouch event(heard);
        event.setCurrentTarget(node);
        handler(touch.get(), &event);
        if (event.isStopped()) break;
        // A moved handler may have ended the touch (reset); stop then.
        if (phase == EventTouch::Phase::Moved && findTouch(id) != active.get()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& worldPoint) {
    deliver(id, &worldPoint, EventTouch::Phase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& worldPoint) {
    deliver(id, &worldPoint, EventTouch::Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id) { deliver(id, nullptr, EventTouch::Phase::Cancelled); }

void EventDispatcher::cancelAllTouches() {
    // Ids are copied first because each cancel erases from touches_; deliver ignores an id that a
    // handler has ended meanwhile.
    std::vector<int> ids;
    for (const auto& t : touches_) ids.push_back(t->touch->getID());
    for (int id : ids) dispatchTouchCancelled(id);
}

}  // namespace engine
