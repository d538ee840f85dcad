/*
 * Plays child actions back to back on one timeline. init sets each child's start to the sum of the
 * durations before it, startWithTarget rewinds current_, and advanceTo moves current_ forward,
 * starting a child only when its turn comes.
 */
#include "engine/actions/sequence.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    return autoreleasedOrNull(s, s->init(actions));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) a->release();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) {
            logTagged("actions", "Sequence: a null action in the list");
            return false;
        }
    }
    double t = 0.0;
    for (FiniteTimeAction* a : actions) {
        a->retain();
        actions_.push_back(a);
        // Durations 1, 2 and 0.5 give starts 0, 1 and 3 and a span of 3.5.
        starts_.push_back(t);
        t += a->getDuration();
    }
    setSpan(t);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier children were stopped as advanceTo passed them; later ones have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    CompositeAction::stop();
}

void Sequence::advanceTo(double time) {
    while (current_ < actions_.size() && !stopped()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        const double length = a->getDuration();
        const bool last = current_ + 1 == actions_.size();
        // With lengths 1 and 2, time 1.5 finishes the first child and gives the second (1.5 - 1) /
        // 2 = 0.25. A zero length ends here and never reaches that division.
        if (length <= 0.0 || time >= start + length || (last && time >= span())) {
            a->update(1.0f);
            // A stop() from inside the update has already stopped this child; going on would stop
            // it twice.
            if (stopped()) return;
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        a->update(static_cast<float>(std::max(0.0, (time - start) / length)));
        return;
    }
}

}  // namespace engine
