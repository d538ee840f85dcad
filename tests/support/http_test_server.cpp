/*
 * Runs an httplib server on a thread of its own, and helps tests wait for work that finishes on
 * the main-thread queue. The port is bound on construction, so url() can be used before start(),
 * which only begins to serve. stop() ends the serving loop and then joins the thread.
 */
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/main_thread_queue.h"

namespace tessarine::test {

HttpTestServer::HttpTestServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }

HttpTestServer::~HttpTestServer() { stop(); }

void HttpTestServer::Get(const std::string& pattern, httplib::Server::Handler handler) {
    server_.Get(pattern, std::move(handler));
}

void HttpTestServer::Post(const std::string& pattern, httplib::Server::Handler handler) {
    server_.Post(pattern, std::move(handler));
}

bool HttpTestServer::start() {
    // Binding failed in the constructor, so there is nothing to serve on.
    if (port_ <= 0) return false;
    // A second start() must not assign over a joinable std::thread, which would terminate the
    // program.
    if (thread_.joinable()) return true;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Returns only once the server loop reports itself running, or gives up after five seconds.
    while (!server_.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void HttpTestServer::stop() {
    // Must come before the join, which waits for listen_after_bind() to return. The joinable check
    // covers a server never started and the destructor's call after an explicit stop().
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int unusedLocalPort() {
    // Bound without listening, read back, closed: for a moment nobody owns
    // the port, and the system hands out ephemeral ports in turn, so it is
    // not given again at once.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then reads the choice back. If either call fails,
    // the result stays -1.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool drainMainThreadUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Draining before the test of `done` means that even a zero timeout handles what is
        // already queued. The deadline is checked between rounds only, so a slow callback can
        // overrun it.
        engine::MainThreadQueue::instance().drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace tessarine::test
