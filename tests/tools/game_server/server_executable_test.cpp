// The tessarine-server executable itself: its options, its first line and
// its exit codes. The handler set is tested in-process next door.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>

#include "tools/game_server/server_limits.h"

namespace {

using Clock = std::chrono::steady_clock;

// A raw connection, for requests no well-behaved client would send.
class RawConnection {
public:
    // Connects to the loopback address only. If that fails, fd_ goes back to -1, which makes ok()
    // false and keeps the destructor from closing the descriptor twice.
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~RawConnection() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    // MSG_NOSIGNAL turns a write to a connection the server has dropped into an error; otherwise
    // SIGPIPE would end the whole test program. A partial send counts as a failure.
    bool send(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
    // Everything until the server closes or `until` has come, or what came
    // within `timeout`.
    std::string readUntilClosed(std::chrono::milliseconds timeout, bool* closed = nullptr,
                                const std::string& until = std::string()) {
        std::string got;
        const auto deadline = Clock::now() + timeout;
        // Cleared first, so running out of time, or finding `until`, leaves it false.
        if (closed) *closed = false;
        while (Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // The wait is at least 1 ms: the deadline may pass after the loop test, and a negative
            // timeout would make poll() wait without end.
            if (::poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // 0 is an orderly close and a negative result an error such as a reset; both count as
            // closed.
            if (n <= 0) {
                if (closed) *closed = true;
                break;
            }
            got.append(buffer, static_cast<size_t>(n));
            // Searches all the text so far, because `until` may be split between two reads.
            if (!until.empty() && got.find(until) != std::string::npos) break;
        }
        return got;
    }

private:
    int fd_ = -1;
};

// The server as a child process whose standard output is read here.
class ChildServer {
public:
    // Starts the executable with its standard output on a pipe that the parent reads. If execv()
    // fails the child leaves with 127, which differs from the codes the tests expect.
    explicit ChildServer(const std::vector<std::string>& args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            std::string program = TESSARINE_SERVER_EXECUTABLE;
            argv.push_back(program.data());
            // execv() wants writable strings. The vector is complete before pointers into it are
            // taken, so none of them is invalidated by growth.
            std::vector<std::string> copies = args;
            for (std::string& arg : copies) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own write end, so read() reports the end of output once the
        // child is gone and firstLine() does not wait for its timeout.
        fd_ = out[0];
    }
    ~ChildServer() {
        // Once wait() has collected the child its process id may belong to another process, so it
        // must not be signalled.
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGTERM);
            wait();
        }
        if (fd_ >= 0) ::close(fd_);
    }

    // The first line written, or empty when none came within ten seconds.
    std::string firstLine() {
        std::string line;
        while (true) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0) return std::string();
            // Reads one byte at a time, so nothing after the newline is consumed and a further
            // call returns the following line. The ten seconds apply to each byte; output that
            // ends without a newline is returned as it is.
            char c;
            if (::read(fd_, &c, 1) != 1) return line;
            if (c == '\n') return line;
            line.push_back(c);
        }
    }

    // The exit status, or -1 when the child did not end normally.
    int wait() {
        int status = 0;
        reaped_ = true;
        // Blocks until the child ends, so call it only when the child has been signalled or is
        // expected to exit by itself.
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool reaped_ = false;
};

int portOf(const std::string& listeningLine) { return std::stoi(listeningLine.substr(listeningLine.rfind(':') + 1)); }

std::string tempFile(const std::string& name, const std::string& text) {
    // The process id keeps runs of other build folders apart.
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a child is started to read it.
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(ServerExecutable, ServesOnAFreePortWithTheConfiguredReportAnswer) {
    const std::string answer = tempFile("tessarine-server-answer.json", R"({"newhints": 120})");
    ChildServer child({"--port", "0", "--sync-answer", answer});
    const std::string line = child.firstLine();
    ASSERT_EQ(line.rfind("listening on http://127.0.0.1:", 0), 0u) << line;
    const int port = std::stoi(line.substr(line.rfind(':') + 1));

    httplib::Client client("127.0.0.1", port);
    // The value of "d" decodes to "v1=x&v10=1", a small report of two fields.
    auto report = client.Post("/appts/api1?vvv=1.0.0&doaction=sync&build=1", "a=sync&d=v1%3Dx%26v10%3D1",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, 200);
    // The file's object comes back without its space and as an escaped string, since "d" carries
    // text and not a nested object.
    EXPECT_EQ(report->body, R"({"status":"success","d":"{\"newhints\":120}"})");

    auto list = client.Post("/appts/?api=1.1&action=db&build=1", "path=online", "application/x-www-form-urlencoded");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    EXPECT_NE(list->body.find("\"totalCount\""), std::string::npos);

    auto deal = client.Post("/appts/dealCross?vvv=1&action=sync&build=1", "appid=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(deal);
    // Port 0 was asked for, so this address is right only if it is built from the port the server
    // really got.
    EXPECT_NE(deal->body.find("http://127.0.0.1:" + std::to_string(port) + "/appts/dealCross/banner/"),
              std::string::npos);
    std::filesystem::remove(answer);
}

TEST(ServerExecutable, RefusesBadOptions) {
    const std::string notAnObject = tempFile("tessarine-server-bad-answer.json", "[1, 2]");
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 2 is for options that are wrong in themselves: unknown, without a value, or a port
    // above 65535. Status 1 is for a report answer that cannot be used, here an array and a file
    // that does not exist.
    const std::vector<Case> cases = {
        {{"--bogus", "x"}, 2},
        {{"--port"}, 2},
        {{"--port", "70000"}, 2},
        {{"--port", "0", "--sync-answer", notAnObject}, 1},
        {{"--port", "0", "--sync-answer", "/nonexistent/answer.json"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        ChildServer child(c.args);
        EXPECT_EQ(child.wait(), c.status);
    }
    std::filesystem::remove(notAnObject);
}

TEST(ServerLimits, LogTextCannotStartALine) {
    // Control bytes, 0x7f and the backslash become \x and two hex digits. As the backslash is
    // escaped too, a logged \x0a can only stand for a real newline.
    const struct {
        std::string raw;
        std::string logged;
    } cases[] = {
        {"/appts/dealCross", "/appts/dealCross"},
        {std::string("/a\0b", 4), "/a\\x00b"},
        {"/a\nGET /forged -> 200", "/a\\x0aGET /forged -> 200"},
        {"/a\r\x1b[2J\x7f", "/a\\x0d\\x1b[2J\\x7f"},
        {"/a\\x0a", "/a\\x5cx0a"},  // an escape cannot be forged either
        {"/\xd0\xbf\xd1\x80\xd0\xb8", "/\xd0\xbf\xd1\x80\xd0\xb8"},  // UTF-8 stays readable
    };
    for (const auto& c : cases) EXPECT_EQ(game_server::escapedForLog(c.raw), c.logged);
}

TEST(ServerLimits, RequestPathsReachTheLogEscaped) {
    ChildServer child({"--port", "0"});
    const int port = portOf(child.firstLine());
    RawConnection connection(port);
    ASSERT_TRUE(connection.ok());
    // The path is decoded before it is logged: %00 becomes a NUL, %0A a newline and %20 a space.
    // Unescaped, the newline would split the entry in two.
    ASSERT_TRUE(connection.send("GET /x%00y%0AGET%20/forged HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n"));
    connection.readUntilClosed(std::chrono::seconds(5));
    // The listening line was already taken for the port, so this is the first log entry.
    EXPECT_EQ(child.firstLine(), "GET /x\\x00y\\x0aGET /forged -> 404");
}

TEST(ServerLimits, ABodyOverTheLimitIsRefusedUnread) {
    ChildServer child({"--port", "0"});
    const int port = portOf(child.firstLine());
    httplib::Client client("127.0.0.1", port);
    // One byte more than the limit, the smallest body that has to be refused.
    const std::string big(game_server::Limits().maxPayloadBytes + 1, 'x');
    auto answer = client.Post("/appts/?api=1.1&action=db", big, "application/x-www-form-urlencoded");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    // The limit is on the announced length: a client that says 1 GiB is
    // answered before it sends a byte of it.
    RawConnection liar(port);
    ASSERT_TRUE(liar.send("POST /appts/?api=1.1&action=db HTTP/1.1\r\nHost: a\r\nContent-Length: 1073741824\r\n\r\n"));
    // Returns as soon as the status is seen, without waiting for the server to close.
    EXPECT_NE(liar.readUntilClosed(std::chrono::seconds(5), nullptr, " 413 ").find(" 413 "), std::string::npos);
}

TEST(ServerLimits, ManyRangesAreRefusedOneIsServed) {
    ChildServer child({"--port", "0"});
    httplib::Client client("127.0.0.1", portOf(child.firstLine()));
    std::string ranges = "bytes=0-0";
    // Builds "bytes=0-0,1-1,...,999-999", a thousand ranges of one byte each.
    for (int i = 1; i < 1000; ++i) ranges += "," + std::to_string(i) + "-" + std::to_string(i);
    auto many = client.Get("/appts/dealCross/banner/spring-sale.png", {{"Range", ranges}});
    ASSERT_TRUE(many);
    EXPECT_EQ(many->status, 416);
    // Even one byte of reply for each range would reach 1000, so a shorter body shows that the
    // ranges were not served.
    EXPECT_LT(many->body.size(), 1000u);
    auto one = client.Get("/appts/dealCross/banner/spring-sale.png", {{"Range", "bytes=0-7"}});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->status, 206);
    // Ranges include both ends, so 0-7 is eight bytes: the PNG signature.
    EXPECT_EQ(one->body, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(ServerLimits, SlowSendersNeitherStallOthersNorHoldOnForever) {
    ChildServer child({"--port", "0"});
    const int port = portOf(child.firstLine());
    // Forty clients announce a body and send it a byte every half second,
    // just inside the read timeout, for three seconds.
    std::atomic<bool> stop{false};
    // Held by pointer because RawConnection closes its descriptor when destroyed: a growing vector
    // of plain objects would copy them and close the sockets still in use.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(slow.back()->ok());
        slow.back()->send("POST /appts/?api=1.1&action=db HTTP/1.1\r\nHost: a\r\nContent-Length: 100\r\n\r\n");
    }
    std::thread trickle([&] {
        // Six ticks send at most 6 of the 100 announced bytes, so no request is ever complete and
        // all forty stay open.
        for (int tick = 0; tick < 6 && !stop; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            for (auto& connection : slow) connection->send("p");
        }
    });
    // Gives the server time to take up the slow requests before the quick one is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(1, 0);
    const auto asked = Clock::now();
    auto answer = client.Post("/appts/?api=1.1&action=db", "path=online", "application/x-www-form-urlencoded");
    const auto waited = Clock::now() - asked;
    // Stop and join come before the assertions: a failed ASSERT returns at once, and destroying a
    // thread that has not been joined ends the program.
    stop = true;
    trickle.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(waited, std::chrono::seconds(1));

    // A sender slower than the timeouts (keep-alive wait, then read) is dropped.
    RawConnection slowest(port);
    // The blank line that ends the headers is left out and nothing more is sent, so the server is
    // left waiting for the rest.
    ASSERT_TRUE(slowest.send("POST /appts/?api=1.1&action=db HTTP/1.1\r\nHost: a\r\n"));
    const auto started = Clock::now();
    bool closed = false;
    slowest.readUntilClosed(std::chrono::seconds(10), &closed);
    EXPECT_TRUE(closed);
    // The reading above may take ten seconds; the tighter bound here makes sure the server drops
    // the connection well before that.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(6));
}
