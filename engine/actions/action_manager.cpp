/*
 * Keeps a list of entries per target plus a map for lookup, and moves live actions forward once
 * per update. Removal comes in two halves: retire marks the record and stops the action at once,
 * while purge later drops the record and releases the action. Because purge does nothing during a
 * step, the indices and entries that update is using stay valid however much callbacks add or
 * remove.
 */
#include "engine/actions/action_manager.h"

#include "engine/actions/action.h"
#include "engine/base/log.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

// Entries are held by unique_ptr, so the raw pointer in the map survives growth of entries_. It
// becomes invalid when purge drops the emptied entry.
ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        logTagged("actions", "addAction: null action or target ignored");
        return;
    }
    // One action instance holds one target's progress; running it twice
    // would tear it between the two.
    if (action->getTarget() != nullptr) {
        logTagged("actions", "addAction: the action is already running");
        return;
    }
    Entry* e = find(target);
    if (e == nullptr) {
        entries_.push_back(std::make_unique<Entry>());
        e = entries_.back().get();
        e->target = target;
        byTarget_[target] = e;
    }
    // The flag belongs to the target, so adding one action also pauses or resumes those already
    // there.
    e->paused = paused;
    action->retain();
    // Recorded before the start, so the action can already be found and removed while
    // startWithTarget runs.
    e->actions.push_back({action, false, stepping_});
    action->startWithTarget(target);
}

// The mark is set before stop(), so a removal that comes back in from stop() finds the record
// already retired and returns.
void ActionManager::retire(Record& record) {
    if (record.removed) return;
    record.removed = true;
    dirty_ = true;
    record.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    // Looked up by the original target, while addAction tests getTarget() to see whether the
    // action is running.
    Entry* e = find(action->getOriginalTarget());
    if (e == nullptr) return;
    for (Record& r : e->actions) {
        // A stopped action can be added again before purge runs, leaving an old retired record
        // beside the live one; the test skips the old one.
        if (r.action == action && !r.removed) {
            retire(r);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (e == nullptr) return;
    for (Record& r : e->actions) retire(r);
}

// Retires the first live match in the order of adding; others with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (e == nullptr) return;
    for (Record& r : e->actions) {
        if (!r.removed && r.action->getTag() == tag) {
            retire(r);
            break;
        }
    }
}

// Called during a step, this marks and stops everything, but the purge at the end of update does
// the releasing.
void ActionManager::removeAllActions() {
    for (auto& e : entries_) {
        for (Record& r : e->actions) retire(r);
    }
    purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* e = find(target);
    if (e == nullptr) return nullptr;
    for (const Record& r : e->actions) {
        if (!r.removed && r.action->getTag() == tag) return r.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* e = find(target);
    if (e == nullptr) return 0;
    std::size_t n = 0;
    for (const Record& r : e->actions) n += r.removed ? 0 : 1;
    return n;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += getNumberOfRunningActionsInTarget(e->target);
    return n;
}

// Without an entry the call has no effect and is not remembered for actions added later.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* e = find(target);
    return e != nullptr && e->paused;
}

void ActionManager::update(float dt) {
    purge();
    stepping_ = true;
    // Targets that gain their first action during this step lie beyond count and wait for the next
    // frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // Index loops: a step may append to this very vector.
        for (std::size_t j = 0; j < e.actions.size() && !e.paused; ++j) {
            if (e.actions[j].removed || e.actions[j].fresh) continue;
            // Copied out because the step may grow the vector and move its records. The action
            // itself stays alive, since releases wait for purge.
            Action* action = e.actions[j].action;
            action->step(dt);
            if (!e.actions[j].removed && action->isDone()) retire(e.actions[j]);
        }
    }
    for (auto& e : entries_) {
        for (Record& r : e->actions) r.fresh = false;
    }
    stepping_ = false;
    purge();
}

void ActionManager::purge() {
    if (stepping_ || !dirty_) return;
    // Cleared before the releases below, so removals they trigger set it again for a later purge.
    dirty_ = false;
    std::vector<Action*> dead;
    std::vector<std::unique_ptr<Entry>> kept;
    kept.reserve(entries_.size());
    for (auto& e : entries_) {
        auto& list = e->actions;
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (list[r].removed) {
                dead.push_back(list[r].action);
            } else {
                // Compacts in place and keeps the order: with A, B, C and B removed, C moves to
                // slot 1 and the list shrinks to 2.
                list[w++] = list[r];
            }
        }
        list.resize(w);
        if (list.empty()) {
            byTarget_.erase(e->target);
        } else {
            kept.push_back(std::move(e));
        }
    }
    // The members are consistent again from here, before any release can call back.
    entries_.swap(kept);
    kept.clear();
    // Released last: an action's last reference may own callbacks whose
    // captures destroy nodes, which call back in here.
    for (Action* a : dead) a->release();
}

}  // namespace engine
