/*
 * Advances timers and per-frame updates from the dt of each frame. Scheduling finds or creates the
 * target's entry, update() walks the entries in order of first use, and runTimer() decides whether
 * and how often a timer fires. Removal only sets flags; purge() later erases the flagged timers
 * and the entries left empty, and does nothing while a tick is running. Entries and timers sit
 * behind unique_ptr, so references to them survive when a callback makes the vectors grow.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {

// Float frame times summed in double land a hair off the ideal; a timer due
// within this margin fires now rather than one frame late.
constexpr double kDueMargin = 1e-6;
// A timer far shorter than the frame catches up at most this many runs per
// frame; the rest of the backlog is dropped instead of stalling the frame.
constexpr int kMaxCatchUp = 100;

}  // namespace

// While useDelay is set, elapsed counts toward delay; the first run clears it and elapsed then
// counts toward interval.
struct Scheduler::Timer {
    Callback callback;
    std::string key;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    uint64_t runs = 0;
    bool useDelay = false;
    bool removed = false;
};

// The target is only a lookup key here and is never dereferenced; calls go through node. The
// paused flag covers the update and every timer of the target.
struct Scheduler::Entry {
    const void* target = nullptr;
    Node* node = nullptr;  // set while update() is scheduled
    bool paused = false;
    bool update = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Entry* Scheduler::find(const void* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

Scheduler::Entry& Scheduler::obtain(const void* target) {
    if (Entry* e = find(target)) return *e;
    entries_.push_back(std::make_unique<Entry>());
    Entry* e = entries_.back().get();
    e->target = target;
    byTarget_[target] = e;
    return *e;
}

void Scheduler::markRemoved(Timer& timer) {
    timer.removed = true;
    dirty_ = true;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || target == nullptr) return;
    Entry& e = obtain(target);
    // This changes the state of the whole target, including timers it already had.
    e.paused = paused;
    // The old timer is marked rather than overwritten, because this call may come from inside that
    // timer's own callback, which must stay alive until it returns.
    for (auto& t : e.timers) {
        if (!t->removed && t->key == key) markRemoved(*t);
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = interval > 0 ? interval : 0;
    timer->delay = delay > 0 ? delay : 0;
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    e.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Entry* e = find(target);
    if (e == nullptr) return;
    for (auto& t : e->timers) {
        if (!t->removed && t->key == key) markRemoved(*t);
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    Entry* e = find(target);
    if (e == nullptr) return;
    for (auto& t : e->timers) markRemoved(*t);
    e->update = false;
    e->node = nullptr;
    dirty_ = true;
}

// Called during a tick, the purge at the end returns at once; the marks alone then keep the
// remaining timers from firing.
void Scheduler::unscheduleAll() {
    for (auto& e : entries_) {
        for (auto& t : e->timers) markRemoved(*t);
        e->update = false;
        e->node = nullptr;
    }
    dirty_ = true;
    purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const Entry* e = find(target);
    if (e == nullptr) return false;
    for (const auto& t : e->timers) {
        if (!t->removed && t->key == key) return true;
    }
    return false;
}

void Scheduler::scheduleUpdate(Node* node, bool paused) {
    if (node == nullptr) return;
    Entry& e = obtain(node);
    e.paused = paused;
    e.update = true;
    e.node = node;
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (Entry* e = find(node)) {
        e->update = false;
        e->node = nullptr;
        dirty_ = true;
    }
}

bool Scheduler::isUpdateScheduled(const Node* node) const {
    const Entry* e = find(node);
    return e != nullptr && e->update;
}

// A target with no entry is not remembered as paused; the state it starts with comes from the
// later schedule call.
void Scheduler::pauseTarget(const void* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const Entry* e = find(target);
    return e != nullptr && e->paused;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) {
        for (const auto& t : e->timers) n += t->removed ? 0 : 1;
    }
    return n;
}

void Scheduler::runTimer(Entry& entry, std::size_t index, float dt) {
    // Timers live behind unique_ptr and are never erased during a tick, so
    // `t` stays valid even when the callback schedules more timers.
    Timer* t = entry.timers[index].get();
    if (t->removed) return;

    // Counts and marks before calling, so a callback on its last run already sees its key as
    // unscheduled and may schedule it again. With repeat 2 the counts 1 and 2 pass and 3 marks the
    // timer, giving three runs.
    const auto fire = [&](float stands) {
        ++t->runs;
        if (t->repeat != kRepeatForever && t->runs > t->repeat) markRemoved(*t);
        t->callback(stands);
    };

    t->elapsed += dt;
    if (t->useDelay) {
        if (t->elapsed + kDueMargin < t->delay) return;
        // The overshoot counts toward the first interval: with delay 1.0, interval 0.5 and elapsed
        // 1.2, the run leaves 0.2 and the next is due 0.3 later. Even a larger overshoot waits for
        // the next frame, since this branch returns after one run.
        t->elapsed -= t->delay;
        t->useDelay = false;
        fire(static_cast<float>(t->delay));
        if (t->interval <= 0) t->elapsed = 0;
        return;
    }
    if (t->interval <= 0) {
        t->elapsed = 0;
        fire(dt);
        return;
    }
    int runs = 0;
    // Removal and pausing are checked again before each run because the callback itself can cause
    // either. With interval 0.1 and elapsed 0.35 this fires three times and keeps about 0.05.
    while (!t->removed && !entry.paused && t->elapsed + kDueMargin >= t->interval) {
        t->elapsed -= t->interval;
        fire(static_cast<float>(t->interval));
        if (++runs >= kMaxCatchUp) {
            // Keeps only the part of an interval, so the phase survives while whole missed runs
            // are dropped. The max removes the slightly negative value that firing within the
            // margin can leave.
            t->elapsed = std::fmod(std::max(0.0, t->elapsed), t->interval);
            break;
        }
    }
}

// All node updates run before the first timer. The entry count is taken once, so a target first
// scheduled during this tick waits for the next frame. Nothing is erased while ticking_ is set,
// which keeps the indices valid.
void Scheduler::update(float dt) {
    purge();
    ticking_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.update && !e.paused && e.node != nullptr) e.node->update(dt);
    }
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // Read once, so a timer added by one of this target's own timer callbacks starts on the
        // next frame.
        const std::size_t timers = e.timers.size();
        for (std::size_t j = 0; j < timers && !e.paused; ++j) runTimer(e, j, dt);
    }
    ticking_ = false;
    purge();
}

void Scheduler::purge() {
    if (ticking_ || !dirty_) return;
    // Cleared before any callback is destroyed, so a removal caused by that destruction sets it
    // again for the next purge.
    dirty_ = false;
    // Holds the removed callbacks until the loop is done; destroying one inside the loop could
    // re-enter the scheduler while entries_ is half moved.
    std::vector<Callback> dead;
    std::vector<std::unique_ptr<Entry>> kept;
    kept.reserve(entries_.size());
    for (auto& e : entries_) {
        auto& timers = e->timers;
        std::size_t w = 0;
        for (std::size_t r = 0; r < timers.size(); ++r) {
            if (timers[r]->removed) {
                dead.push_back(std::move(timers[r]->callback));
            } else {
                timers[w++] = std::move(timers[r]);
            }
        }
        timers.resize(w);
        // The paused state goes with the entry, so a target that is scheduled again later starts
        // from the state passed then.
        if (timers.empty() && !e->update) {
            byTarget_.erase(e->target);
        } else {
            kept.push_back(std::move(e));
        }
    }
    entries_.swap(kept);
    // Only now, with the bookkeeping consistent, may captured references go;
    // a node destroyed here calls back into the scheduler.
    kept.clear();
    dead.clear();
}

}  // namespace engine
