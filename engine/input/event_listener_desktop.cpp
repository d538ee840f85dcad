/*
 * Creates listeners autoreleased, so one left unbound must be retained.
 */
#include "engine/input/event_listener_desktop.h"

namespace engine {

EventListenerDesktop* EventListenerDesktop::create() {
    auto* listener = new EventListenerDesktop();
    listener->autorelease();
    return listener;
}

}  // namespace engine
