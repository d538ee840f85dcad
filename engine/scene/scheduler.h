#pragma once

// Timers and per-frame updates, advanced only by the dt the director hands
// the frame. Callbacks belong to a target (usually a node) under a key;
// pausing the target holds all of them. Anything may be scheduled or
// unscheduled from inside a callback: removals only mark entries during the
// tick and the bookkeeping is tidied once the tick is over.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback` every `interval` seconds (0: every frame), `repeat` + 1
    // times in all (kRepeatForever: without end), the first time after
    // `delay` (when > 0) or after one interval. The callback gets the time
    // the run stands for: the delay for a delayed first run, the interval for
    // the others, the frame's dt for per-frame callbacks. A callback already
    // under the key for this target is replaced. `paused` sets the target's
    // paused state.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // node->update(dt) once per frame, before the timers run.
    void scheduleUpdate(Node* node, bool paused);
    void unscheduleUpdate(Node* node);
    bool isUpdateScheduled(const Node* node) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Number of live timers (not counting per-frame updates).
    std::size_t timerCount() const;

    void update(float dt);

private:
    struct Timer;
    struct Entry;

    Entry* find(const void* target) const;
    Entry& obtain(const void* target);
    void runTimer(Entry& entry, std::size_t index, float dt);
    void markRemoved(Timer& timer);
    void purge();

    std::vector<std::unique_ptr<Entry>> entries_;  // in order of first use
    std::unordered_map<const void*, Entry*> byTarget_;
    bool ticking_ = false;
    bool dirty_ = false;  // something was removed since the last purge
};

}  // namespace engine
