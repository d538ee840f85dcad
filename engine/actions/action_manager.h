#pragma once

// Owns the running actions, per target, and steps them once per frame.
// Actions may be added or removed from inside a step (a CallFunc that stops
// its own sequence, a node removed by its own action): removals are marked
// and tidied after the step, and actions added during the step start moving
// on the next frame.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains and starts the action on the target. `paused` sets the
    // target's paused state (a node off the stage starts paused).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Record {
        Action* action;  // retained
        bool removed;
        bool fresh;      // added during the current step
    };
    struct Entry {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Record> actions;
    };

    Entry* find(const Node* target) const;
    void retire(Record& record);
    void purge();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace engine
