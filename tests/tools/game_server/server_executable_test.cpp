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

#include <httplib.h>

namespace {

// The server as a child process whose standard output is read here.
class ChildServer {
public:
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
            std::vector<std::string> copies = args;
            for (std::string& arg : copies) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        fd_ = out[0];
    }
    ~ChildServer() {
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
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool reaped_ = false;
};

std::string tempFile(const std::string& name, const std::string& text) {
    // The process id keeps runs of other build folders apart.
    const std::string path =
        (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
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
    auto report = client.Post("/appts/api1?vvv=1.0.0&doaction=sync&build=1", "a=sync&d=v1%3Dx%26v10%3D1",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, 200);
    EXPECT_EQ(report->body, R"({"status":"success","d":"{\"newhints\":120}"})");

    auto list = client.Post("/appts/?api=1.1&action=db&build=1", "path=online", "application/x-www-form-urlencoded");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    EXPECT_NE(list->body.find("\"totalCount\""), std::string::npos);

    auto deal = client.Post("/appts/dealCross?vvv=1&action=sync&build=1", "appid=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(deal);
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
