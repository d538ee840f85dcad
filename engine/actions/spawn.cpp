/*
 * Plays child actions side by side, all started together in startWithTarget. The span is the
 * longest duration, and finished_ holds one flag per child so that advanceTo and stop() between
 * them stop a child at most once per start.
 */
#include "engine/actions/spawn.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    return autoreleasedOrNull(s, s->init(actions));
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : actions_) a->release();
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0.0;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) {
            logTagged("actions", "Spawn: a null action in the list");
            return false;
        }
        longest = std::max(longest, static_cast<double>(a->getDuration()));
    }
    for (FiniteTimeAction* a : actions) {
        a->retain();
        actions_.push_back(a);
    }
    finished_.assign(actions_.size(), 0);
    setSpan(longest);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            // Set before the call, so a nested stop() skips this child.
            finished_[i] = 1;
            actions_[i]->stop();
        }
    }
    CompositeAction::stop();
}

void Spawn::advanceTo(double time) {
    for (std::size_t i = 0; i < actions_.size() && !stopped(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i];
        const double length = a->getDuration();
        // With lengths 1 and 3, time 1.5 finishes the first child and updates the second with 0.5;
        // a zero length ends here and never reaches the division.
        if (length <= 0.0 || time >= length || time >= span()) {
            a->update(1.0f);
            // A stop() from inside the update has already flagged and stopped the unfinished
            // children, this one included.
            if (stopped()) return;
            finished_[i] = 1;
            a->stop();
        } else {
            a->update(static_cast<float>(time / length));
        }
    }
}

}  // namespace engine
