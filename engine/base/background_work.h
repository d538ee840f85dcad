#pragma once

// Work too slow for a frame (decoding a downloaded picture) runs on one
// worker thread; its result is handed back through MainThreadQueue, so the
// code that uses it runs on the main thread like everything else. Jobs run
// one at a time in the order given.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWork {
public:
    static BackgroundWork& instance();

    // `work` runs on the worker; what it returns is handed to `done` on the
    // main thread, at the next drain after the work ends.
    template <class Result>
    void run(std::function<Result()> work, std::function<void(Result)> done) {
        post([work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<Result>(work());
            return std::function<void()>([done = std::move(done), result] { done(std::move(*result)); });
        });
    }

    // Drops jobs not started yet and waits for the one running; its result
    // is dropped too. A later run starts the worker again.
    void shutdown();
    // Jobs given and not yet handed back to the main thread queue.
    size_t pendingCount() const;

    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

private:
    BackgroundWork() = default;
    ~BackgroundWork();

    // A job does its work and returns what is to run on the main thread.
    using Job = std::function<std::function<void()>()>;
    void post(Job job);
    void workerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread worker_;
    size_t running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
