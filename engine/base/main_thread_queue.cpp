/*
 * Collects tasks under one mutex and runs or drops them in whole batches swapped out of the shared
 * list.
 */
#include "engine/base/main_thread_queue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The tasks run after the lock is released, so one of them may call post without a
        // deadlock.
        running.swap(tasks_);
    }
    for (auto& task : running) task();
}

void MainThreadQueue::clear() {
    // Declared outside the block, so the dropped tasks' captures are destroyed after the mutex is
    // released.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.empty();
}

}  // namespace engine
