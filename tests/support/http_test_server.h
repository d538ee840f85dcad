#pragma once

// A real HTTP server on 127.0.0.1 with an ephemeral port, for tests of the
// network code. Add handlers, then start(); the destructor stops the server.

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <httplib.h>

namespace tessarine::test {

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Before start(): handlers are not added to a running server.
    httplib::Server& server() { return server_; }
    void Get(const std::string& pattern, httplib::Server::Handler handler);
    void Post(const std::string& pattern, httplib::Server::Handler handler);

    // Serves until destruction; false when the server did not come up.
    bool start();
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

// A port on 127.0.0.1 where nothing listens: a connection there is refused.
int unusedLocalPort();

// Drains the main-thread queue until `done` holds or `timeout` passes; true
// when it holds.
bool drainMainThreadUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(15));

}  // namespace tessarine::test
