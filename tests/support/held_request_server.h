#pragma once

// A game server that holds every POST to one path until released, so that a
// request is still travelling when a test looks, however fast a refused
// connection would have come back. Each held request is answered 500.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "tests/support/http_test_server.h"

namespace tessarine::test {

class HeldRequestServer {
public:
    // `counts` picks the requests count() reports; by default every one.
    explicit HeldRequestServer(const std::string& path,
                               std::function<bool(const httplib::Request&)> counts = nullptr) {
        server.server().set_keep_alive_max_count(1);
        server.Post(path, [this, counts](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!counts || counts(request)) ++count_;
            wake_.wait(lock, [this] { return released_; });
            response.status = 500;
        });
    }
    ~HeldRequestServer() { release(); }
    HeldRequestServer(const HeldRequestServer&) = delete;
    HeldRequestServer& operator=(const HeldRequestServer&) = delete;

    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
    }
    int count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }

    HttpTestServer server;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    int count_ = 0;
};

}  // namespace tessarine::test
