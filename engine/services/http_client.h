#pragma once

// The engine's HTTP client. Transfers run on a small pool of worker threads;
// each completion is queued to the main thread (MainThreadQueue), which the
// director drains every frame, so callbacks only ever run on the main thread.
//
// Every sent request gets exactly one callback, failures included, unless it
// was cancelled first. Only http and https are spoken, redirects included;
// peers are verified; each transfer ends by its request's timeouts.
//
// A callback that needs its request should take it from the response rather
// than capture it: a request that holds itself in its own callback is never
// freed.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/http_request.h"
#include "engine/services/http_response.h"

namespace engine {

class HttpClient {
public:
    static HttpClient& instance();

    // Queues the transfer; false only for a null request.
    bool send(std::shared_ptr<HttpRequest> request);

    // Stops transfers under way, drops queued ones (their callbacks never
    // run) and joins the workers. A later send starts them again.
    void shutdown();

    // Requests sent whose transfer has not finished yet.
    size_t pendingCount() const;

    static constexpr int kWorkerCount = 3;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();

    struct Job;
    void workerLoop();
    HttpResponse perform(const Job& job, void* curlHandle);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    size_t running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
