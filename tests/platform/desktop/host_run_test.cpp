// Runs the real executable headless, the way scripts and CI use it.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/image.h"
#include "engine/services/json.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;  // standard error and output together
};

// Runs in `dir` when `inDir`, else in the test's own working folder.
RunResult runTessarine(const std::vector<std::string>& args, const fs::path& dir, bool inDir = false) {
    std::vector<std::string> argv = {TESSARINE_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const fs::path log = dir / "run.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (inDir) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    RunResult result;
    if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessarine-host-" + std::to_string(getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path writeScript(const std::string& text) {
        const fs::path p = dir / "s.script";
        std::ofstream(p) << text;
        return p;
    }
    std::vector<std::string> headless(const fs::path& script, const std::string& data = "data") {
        return {"--headless", "--virtual-clock", "--seed", "7", "--script", script.string(), "--data-dir",
                (dir / data).string(), "--assets", "assets"};  // relative, as play.sh passes it
    }

    fs::path dir;
};

TEST_F(HostRunTest, ScriptWritesTheLoaderScreenshotAndTree) {
    const fs::path png = dir / "out.png", json = dir / "out.json";
    const fs::path script = writeScript("wait 1\nscreenshot " + png.string() + "\ndump " + json.string() + "\n");
    const RunResult run = runTessarine(headless(script), dir);
    ASSERT_EQ(run.status, 0) << run.output;

    engine::Image image;
    ASSERT_TRUE(image.initWithFile(png.string()));
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 800);

    const auto doc = engine::JsonDocument::parse(readAll(json));
    ASSERT_TRUE(doc) << readAll(json);
    EXPECT_EQ(doc->getString("class"), "Scene");
    const auto loader = doc->root().get("children")->at(0);
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->getString("class"), "LoaderScene");
    EXPECT_DOUBLE_EQ(loader->getDouble("scaleX"), 1.25);  // 1280x800 fits the 1024x640 workarea
    const auto splash = loader->get("children")->at(0);
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->getString("class"), "Sprite");
    EXPECT_EQ(splash->getString("image"), "splash.png");
    EXPECT_EQ(splash->getInt("opacity"), 255);  // faded in after 0.5 s
    EXPECT_DOUBLE_EQ(splash->getDouble("x"), 640);
    EXPECT_DOUBLE_EQ(splash->getDouble("y"), 400);

    // Once the splash is in, loading starts: the analytics session reports the launch.
    EXPECT_NE(readAll(dir / "data" / "analytics.jsonl").find("AppLaunched"), std::string::npos);
}

TEST_F(HostRunTest, SameScriptSameSeedSamePixels) {
    const fs::path a = dir / "a.png", b = dir / "b.png";
    ASSERT_EQ(runTessarine(headless(writeScript("wait 0.3\nscreenshot " + a.string() + "\n"), "one"), dir).status, 0);
    ASSERT_EQ(runTessarine(headless(writeScript("wait 0.3\nscreenshot " + b.string() + "\n"), "two"), dir).status, 0);
    const std::string first = readAll(a);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readAll(b));
}

TEST_F(HostRunTest, RefusalsAndExitStatuses) {
    const fs::path png = dir / "never.png";
    struct Case {
        std::vector<std::string> extra;
        std::string script;
        int status;
        std::string mention;
    };
    const Case cases[] = {
        {{"--size", "800x1280"}, "wait 1\nscreenshot " + png.string() + "\n", 0, ""},  // portrait: ends at once
        {{}, "wait 1\nfly 3 4\n", 2, "line 2: unknown command 'fly'"},
        {{}, "tap 1 one\n", 2, "line 1: bad number 'one'"},
        {{}, "wait 0.1\ntap-node 123456\n", 2, "line 2: no visible node with tag 123456"},
        {{"--frobnicate"}, "quit\n", 2, "unknown option --frobnicate"},
        {{"--size", "big"}, "quit\n", 2, "--size"},
        {{"--script", dir.string()}, "", 2, "cannot read script " + dir.string()},
        {{"--script", (dir / "absent.script").string()}, "", 2, "cannot read script"},
        {{"--assets", (dir / "no-assets").string()}, "quit\n", 2, "no asset folder " + (dir / "no-assets").string()},
        {{"--data-dir", (dir / "s.script" / "data").string()}, "quit\n", 2,
         "cannot use the data folder " + (dir / "s.script" / "data").string() + ": it cannot be created"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = headless(writeScript(c.script));
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const RunResult run = runTessarine(args, dir);
        EXPECT_EQ(run.status, c.status) << c.script << run.output;
        EXPECT_NE(run.output.find(c.mention), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(HostRunTest, AFolderThatCannotBeWrittenIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const RunResult run = runTessarine({"--headless", "--data-dir", locked.string(), "--assets", "assets"}, dir);
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("cannot use the data folder " + locked.string() + ": it cannot be written"),
              std::string::npos)
        << run.output;
}

TEST_F(HostRunTest, TemporariesOfAKilledRunAreClearedAtStart) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // Pids stay below 4194304, the kernel's hard limit: no process has this one.
    std::ofstream(data / "settings.plist.tmp-4194304-7") << "half a write";
    const RunResult run = runTessarine(headless(writeScript("quit\n")), dir);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(data / "settings.plist.tmp-4194304-7"));
}

TEST_F(HostRunTest, ScriptFileNamesAreRelativeToWhereTheHostStarted) {
    const fs::path script = writeScript("wait 0.1\nscreenshot shots/a.png\ndump tree.json\n");
    std::vector<std::string> args = headless(script);
    args.back() = fs::absolute(TESSARINE_ASSETS_DIR).string();
    ASSERT_EQ(runTessarine(args, dir, true).status, 0);
    EXPECT_TRUE(fs::exists(dir / "tree.json"));
    // The folder of a screenshot is made on demand.
    EXPECT_TRUE(fs::exists(dir / "shots" / "a.png"));
}

TEST_F(HostRunTest, HelpListsTheOptions) {
    const RunResult run = runTessarine({"--help"}, dir);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--virtual-clock"), std::string::npos);
}

}  // namespace
