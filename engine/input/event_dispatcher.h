#pragma once

// Delivers touches to the listeners bound to nodes of the running scene.
//
// A new touch is offered from the top down: in the reverse of the order in
// which the running scene is drawn, so the node drawn last is asked first
// (listeners of one node in the order they were added). Every listener
// whose onTouchBegan returns true claims the touch and gets its moves and
// its end; a claiming listener that swallows stops the offer there.
//
// Only listeners of nodes on the running scene (running nodes) and enabled
// listeners are offered a touch. Visibility is not checked here: the game's
// handlers decide for themselves whether a hidden node reacts, so a hidden
// button that refuses the touch lets it reach what lies beneath.
//
// While a scene change is asked for and not yet made (Director::
// hasPendingSceneChange) the running scene is on its way out: no touch
// begins, a touch in progress moves nothing and its end reaches its
// listeners as a cancel, so no listener acts twice on a screen that has
// already answered. The back key stops there the same way.
//
// Handlers may remove nodes, listeners or whole scenes while a touch is
// being delivered; a listener that is gone by its turn is skipped.

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/event_listener_touch.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener for as long as the node lives or until removed.
    // A listener can be bound to one node only.
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    void removeEventListener(EventListenerTouchOneByOne* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t listenerCount() const { return listeners_.size(); }
    std::vector<EventListenerTouchOneByOne*> listenersForTarget(const Node* node) const;

    // The host feeds these from the mouse (id 0) or the touch screen.
    void dispatchTouchBegan(int id, const Vec2& worldPoint, TouchButton button = TouchButton::Primary);
    void dispatchTouchMoved(int id, const Vec2& worldPoint);
    void dispatchTouchEnded(int id, const Vec2& worldPoint);
    void dispatchTouchCancelled(int id);
    // Cancels every touch in progress (the app went to the background).
    void cancelAllTouches();
    bool isTouchActive(int id) const;

    // The desktop's wheel and keys, offered top-down like a new touch to the
    // desktop listeners until one handles them; true when one did. `steps`
    // of the wheel are positive away from the user.
    bool dispatchScroll(const Vec2& worldPoint, float steps);
    bool dispatchKeyPressed(int key, unsigned modifiers);

private:
    struct ActiveTouch {
        std::unique_ptr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };

    void unbind(EventListenerTouchOneByOne* listener);
    // Listeners of the running scene in the order a new touch is offered to them.
    std::vector<RefPtr<EventListenerTouchOneByOne>> listenersTopDown() const;
    // Offers to each desktop listener top-down until `offer` says it was used.
    template <typename Offer>
    bool offerToDesktopListeners(const Offer& offer) const;
    ActiveTouch* findTouch(int id);
    void deliver(int id, const Vec2* point, EventTouch::Phase phase);

    std::vector<EventListenerTouchOneByOne*> listeners_;  // retained, in order of registration
    std::vector<std::shared_ptr<ActiveTouch>> touches_;
};

}  // namespace engine
