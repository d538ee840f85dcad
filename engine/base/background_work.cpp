/*
 * Runs posted jobs on a worker thread started on demand and posts what they return to
 * MainThreadQueue. mutex_ guards the job list, the running count and the stop flag; wake_ rouses
 * the worker for a new job or a stop.
 */
#include "engine/base/background_work.h"

#include "engine/base/main_thread_queue.h"

namespace engine {

BackgroundWork& BackgroundWork::instance() {
    static BackgroundWork work;
    return work;
}

BackgroundWork::~BackgroundWork() { shutdown(); }

void BackgroundWork::post(Job job) {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    // True on the first post and on the first one after shutdown, which moves worker_ out.
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread([this] { workerLoop(); });
    }
    wake_.notify_one();
}

void BackgroundWork::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        // post and pendingCount must not have to wait while a job runs.
        lock.unlock();
        std::function<void()> handBack = job();
        lock.lock();
        --running_;
        if (!stopping_ && handBack) MainThreadQueue::instance().post(std::move(handBack));
    }
}

void BackgroundWork::shutdown() {
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        // Joined outside the lock, since the worker needs mutex_ again to leave its loop.
        worker.swap(worker_);
    }
    wake_.notify_all();
    if (worker.joinable()) worker.join();
}

size_t BackgroundWork::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size() + running_;
}

}  // namespace engine
