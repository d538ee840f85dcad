#pragma once

// What a touch handler learns besides the touch: which phase this is, the
// node its listener is bound to, and a way to keep the event from the
// listeners below.

namespace engine {

class Node;

class EventTouch {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    explicit EventTouch(Phase phase) : phase_(phase) {}

    Phase getPhase() const { return phase_; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }
    // No listener after this one gets the event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Phase phase_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

using Event = EventTouch;

}  // namespace engine
