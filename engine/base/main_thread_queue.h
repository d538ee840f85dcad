#pragma once

// Work handed to the main thread from other threads (HTTP completions, the
// desktop bridge). The director drains it at the start of every frame, so
// game code only ever runs on the main thread.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    // Safe from any thread.
    void post(std::function<void()> task);
    // Runs what was queued before the call, in order; tasks posted while
    // running wait for the next drain. Main thread only.
    void drain();
    bool empty() const;
    // Drops what is queued without running it (tearing down between tests).
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
