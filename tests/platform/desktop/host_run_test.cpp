// Runs the real executable headless, the way scripts and CI use it.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <fstream>
#include <sstream>
#include <tuple>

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

    // A script of the repository's scripts/ folder, run from the test's folder
    // (so what it writes lands there) with the source tree's assets.
    RunResult runRepositoryScript(const std::string& name, const std::string& data = "data",
                                  const std::string& lang = "", const std::string& seed = "1") {
        std::vector<std::string> args = headless(fs::path(TESSARINE_SOURCE_DIR) / "scripts" / name, data);
        args.back() = (fs::path(TESSARINE_SOURCE_DIR) / "assets").string();
        args[3] = seed;
        if (!lang.empty()) args.insert(args.end(), {"--lang", lang});
        return runTessarine(args, dir, true);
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
    // Permissions do not bind root, and CI runs as root; no one, root
    // included, may create a file in the kernel's process folder.
    const bool root = ::geteuid() == 0;
    const fs::path locked = root ? fs::path("/proc") : dir / "locked";
    if (!root) {
        fs::create_directories(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const RunResult run = runTessarine({"--headless", "--data-dir", locked.string(), "--assets", "assets"}, dir);
    if (!root) fs::permissions(locked, fs::perms::owner_all);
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

namespace {

// The first node of the dump (depth first) that satisfies `match`.
std::optional<engine::JsonValue> findInDump(const engine::JsonValue& node,
                                            const std::function<bool(const engine::JsonValue&)>& match) {
    if (match(node)) return node;
    if (const auto children = node.get("children")) {
        for (const engine::JsonValue& child : children->items()) {
            if (auto found = findInDump(child, match)) return found;
        }
    }
    return std::nullopt;
}

std::optional<engine::JsonValue> byTag(const engine::JsonValue& root, int tag) {
    return findInDump(root, [tag](const engine::JsonValue& n) { return n.getInt("tag", -1) == tag; });
}

std::optional<engine::JsonValue> screenOf(const engine::JsonValue& root) {
    const auto children = root.get("children");
    return children ? children->at(0) : std::nullopt;
}

// The tour of scripts/tour.script, in both languages: every screen on its way
// is the expected one and the toolbars sit where they belong. Dumps are in
// screen pixels (y down) of the 1280 x 800 frame, the workarea scaled 1.25.
TEST_F(HostRunTest, TheShellTourReachesEveryScreenInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        fs::remove_all(dir / "tour-output");
        const RunResult run = runRepositoryScript("tour.script", std::string("data-") + lang, lang, "7");
        ASSERT_EQ(run.status, 0) << run.output;

        const std::pair<const char*, const char*> screens[] = {
            {"01-loader", "LoaderScene"},        {"02-main-menu", "MainMenuScene"},
            {"03-daily-bonus", "RewardDailyBonusScene"}, {"04-options", "OptionsScene"},
            {"05-reset-question", "OptionsResetAllPuzzlesScene"}, {"07-main-menu-again", "MainMenuScene"},
            {"08-shop", "ShopScene"},            {"09-video-player", "RewardedVideoPlayerScene"},
            {"10-after-video", "MainMenuScene"},
        };
        std::map<std::string, std::shared_ptr<engine::JsonDocument>> dumps;
        for (const auto& [name, screen] : screens) {
            const fs::path file = dir / "tour-output" / (std::string(name) + ".json");
            auto doc = engine::JsonDocument::parse(readAll(file));
            ASSERT_TRUE(doc) << file;
            const auto shown = screenOf(doc->root());
            ASSERT_TRUE(shown) << name;
            EXPECT_EQ(shown->getString("class"), screen) << name;
            EXPECT_TRUE(fs::exists(dir / "tour-output" / (std::string(name) + ".png"))) << name;
            dumps[name] = doc;
        }

        // Menus and toolbar holders lay their items out around their origin,
        // which the dump gives as the top-left of their own box: that point
        // is the visual centre.
        const engine::JsonValue menu = dumps["02-main-menu"]->root();
        const auto centreX = [](const engine::JsonValue& n) { return n.getDouble("left"); };
        const auto centreY = [](const engine::JsonValue& n) { return n.getDouble("top") + n.getDouble("height"); };
        const double margin = 6 * 1.25;
        // Options toggle in the bottom-right corner (alignment 9), how-to-play left of it.
        const auto options = byTag(menu, 9001), howTo = byTag(menu, 9002);
        ASSERT_TRUE(options && howTo);
        EXPECT_NEAR(centreX(*options) + options->getDouble("width") / 2, 1280 - margin, 1.5);
        EXPECT_NEAR(centreY(*options) + options->getDouble("height") / 2, 800 - margin, 1.5);
        EXPECT_NEAR(centreX(*howTo), centreX(*options) - options->getDouble("width"), 1.5);
        // The stars toolbar at z 100 in the top-right corner (alignment 3).
        const auto stars = byTag(menu, 9003);
        ASSERT_TRUE(stars);
        EXPECT_EQ(stars->getInt("z"), 100);
        EXPECT_NEAR(centreX(*stars) + stars->getDouble("width") / 2, 1280 - margin, 1.5);
        EXPECT_NEAR(centreY(*stars) - stars->getDouble("height") / 2, margin, 1.5);
        // Profile at the bottom centre (8), Play Games at z 100 at the bottom left (7).
        const auto profile = byTag(menu, 9007), games = byTag(menu, 9009);
        ASSERT_TRUE(profile && games);
        EXPECT_NEAR(centreX(*profile), 640, 1.5);
        EXPECT_NEAR(centreY(*profile) + profile->getDouble("height") / 2, 800 - margin, 1.5);
        EXPECT_EQ(games->getInt("z"), 100);
        EXPECT_NEAR(centreX(*games) - games->getDouble("width") / 2, margin, 1.5);

        // The video button beside the profile started the player; its stars were paid on return.
        const auto before = byTag(dumps["07-main-menu-again"]->root(), 9004);
        const auto after = byTag(dumps["10-after-video"]->root(), 9004);
        ASSERT_TRUE(before && after);
        const auto balance = [](const engine::JsonValue& star) {
            const auto label = findInDump(star, [](const engine::JsonValue& n) { return n.has("text"); });
            return label ? std::stoi(label->getString("text")) : -1;
        };
        EXPECT_EQ(balance(*after), balance(*before) + 4);
    }
}

}  // namespace

namespace {

// Leaving the game (the window's close button, a quit) writes what the
// settings facade still held: the daily stars that landed a moment before.
TEST_F(HostRunTest, QuittingRightAfterStarsLandKeepsThem) {
    const fs::path script = writeScript(
        "wait 4.2\n"       // the daily bonus opens over the main menu
        "tap 315 320\n"    // collect day 1
        "wait 2.4\n"
        "quit\n");
    const RunResult run = runTessarine(headless(script), dir);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string settings = readAll(dir / "data" / "settings.plist");
    const size_t key = settings.find("<key>uvm:hints</key>");
    ASSERT_NE(key, std::string::npos) << settings;
    const size_t value = settings.find("<integer>", key);
    ASSERT_NE(value, std::string::npos) << settings;
    EXPECT_EQ(settings.substr(value + 9, settings.find("</integer>", value) - value - 9), "55");
}

}  // namespace

namespace {

// The demo of scripts/play.sh plays a whole first game: every stage it
// photographs is the screen it means, so a change of layout that breaks one
// of its taps shows here and not only in the pictures.
TEST_F(HostRunTest, TheDemoPlaysAWholeGameFromTheLoaderToThePause) {
    const RunResult run = runRepositoryScript("demo.script");  // with the seed play.sh uses
    ASSERT_EQ(run.status, 0) << run.output;
    const std::pair<const char*, const char*> stages[] = {
        {"06-board", "GameplayScene"},          {"08-hint-preview", "GameplayScene"},
        {"10-ceremony-stars", "GameCompleteScene"}, {"11-ceremony-done", "GameCompleteScene"},
        {"12-back-to-the-list", "GameSelectorScene"}, {"13-pause", "GamePauseScene"},
        {"14-tutorial-page-0", "GameplayScene"},  {"18-back-to-the-puzzle", "GameplayScene"},
    };
    for (const auto& [name, screen] : stages) {
        const fs::path file = dir / "play-output" / (std::string(name) + ".json");
        auto doc = engine::JsonDocument::parse(readAll(file));
        ASSERT_TRUE(doc) << file;
        const auto shown = screenOf(doc->root());
        ASSERT_TRUE(shown) << name;
        EXPECT_EQ(shown->getString("class"), screen) << name;
    }
    for (const char* shot : {"01-loader", "03-main-menu", "05-puzzles", "09-hint-applied", "15-tutorial-page-1",
                             "17-tutorial-page-3"}) {
        EXPECT_TRUE(fs::exists(dir / "play-output" / (std::string(shot) + ".png"))) << shot;
    }
    // The hint was paid and the three stars of a 10 x 10 picture came in.
    const auto before = byTag(engine::JsonDocument::parse(readAll(dir / "play-output/06-board.json"))->root(), 9004);
    EXPECT_FALSE(before.has_value()) << "no stars toolbar while drawing";
    const auto after = engine::JsonDocument::parse(readAll(dir / "play-output/11-ceremony-done.json"));
    const auto stars = byTag(after->root(), 9004);
    ASSERT_TRUE(stars);
    EXPECT_NE(readAll(dir / "play-output/11-ceremony-done.json").find("\"text\":\"57\""), std::string::npos);
}

// What every cell of a dumped board shows: cell tag to picture, for the
// cells that show one.
std::map<int, std::string> paintedCells(const engine::JsonValue& node) {
    std::map<int, std::string> cells;
    std::function<void(const engine::JsonValue&)> walk = [&](const engine::JsonValue& n) {
        const auto children = n.get("children");
        if (n.getString("class") == "GridCellNode") {
            if (children && children->size() > 0) cells[n.getInt("tag")] = children->at(0)->getString("image");
            return;
        }
        if (children) {
            for (const engine::JsonValue& child : children->items()) walk(child);
        }
    };
    walk(node);
    return cells;
}

// The save file of a puzzle in a data folder; empty when there is none.
std::string savedProgress(const fs::path& data, int puzzle) {
    const std::string name = "UserDataLevel" + std::to_string(puzzle) + "b";
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().rfind(name, 0) == 0) return readAll(entry.path());
    }
    return "";
}

// scripts/keyboard.script, in both languages: Heart (5 x 5) solved by key
// presses alone, then Escape and F1 through the screens.
TEST_F(HostRunTest, TheKeyboardScriptSolvesAPuzzleAndWalksTheScreensByKeys) {
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        fs::remove_all(dir / "play-output");
        const RunResult run = runRepositoryScript("keyboard.script", std::string("data-") + lang, lang);
        ASSERT_EQ(run.status, 0) << run.output;
        const fs::path out = dir / "play-output" / "keyboard";
        const std::pair<const char*, const char*> stages[] = {
            {"04-almost", "GameplayScene"},
            {"05-solved", "GameCompleteScene"},
            {"06-escape-from-the-picture", "MainMenuScene"},
            {"07-how-to-play", "GameplayScene"},
            {"08-options", "OptionsScene"},
            {"09-escape-from-the-options", "MainMenuScene"},
        };
        for (const auto& [name, screen] : stages) {
            auto doc = engine::JsonDocument::parse(readAll(out / (std::string(name) + ".json")));
            ASSERT_TRUE(doc) << name;
            EXPECT_EQ(screenOf(doc->root())->getString("class"), screen) << name;
        }
        // One cell short of the heart: 15 of its 16 cells painted, no mark left.
        const auto almost = engine::JsonDocument::parse(readAll(out / "04-almost.json"));
        const std::map<int, std::string> cells = paintedCells(almost->root());
        EXPECT_EQ(cells.size(), 15u);
        for (const auto& [tag, image] : cells) EXPECT_EQ(image, "point1.png") << tag;
        // The picture's save holds the heart.
        const std::string saved = savedProgress(dir / (std::string("data-") + lang), 101);
        EXPECT_NE(saved.find("?1?1?1111111111?111???1??"), std::string::npos) << saved;
        for (const char* shot : {"01-first-row", "02-stroke", "03-undone", "05-solved", "07-how-to-play"}) {
            EXPECT_TRUE(fs::exists(out / (std::string(shot) + ".png"))) << shot;
        }
    }
}

// scripts/keyboard-hints.script, in both languages: Heart (10 x 10) opened
// by hints placed and paid for by keys until the stars run short, when Space
// opens the shop and spends nothing.
TEST_F(HostRunTest, TheKeyboardHintsScriptOpensCellsByKeysAndTheShopWhenStarsRunShort) {
    for (const char* lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        fs::remove_all(dir / "play-output");
        const RunResult run = runRepositoryScript("keyboard-hints.script", std::string("data-") + lang, lang);
        ASSERT_EQ(run.status, 0) << run.output;
        const fs::path out = dir / "play-output" / "keyboard-hints";
        // The stars counter after each stage: 50 at launch, one cell, a block, four more blocks.
        const std::tuple<const char*, const char*, const char*> stages[] = {
            {"03-block-preview", "GameplayScene", "49"},
            {"04-block-opened", "GameplayScene", "40"},
            {"06-shop", "ShopScene", "4"},
            {"07-back-on-the-board", "GameplayScene", "4"},
        };
        for (const auto& [name, screen, stars] : stages) {
            const std::string text = readAll(out / (std::string(name) + ".json"));
            auto doc = engine::JsonDocument::parse(text);
            ASSERT_TRUE(doc) << name;
            EXPECT_EQ(screenOf(doc->root())->getString("class"), screen) << name;
            EXPECT_NE(text.find(std::string("\"text\":\"") + stars + "\""), std::string::npos) << name;
        }
        // The five blocks' 45 cells (the single cell lies inside one of
        // them), each as the picture has it; the short block opened nothing.
        const std::string saved = savedProgress(dir / (std::string("data-") + lang), 201);
        EXPECT_NE(saved.find("?000???000?110???110?111???111????111???????111???????111????011111????001111????000110?????????????"),
                  std::string::npos)
            << saved;
        for (const char* shot : {"01-hint-at-the-cursor", "02-one-cell-opened", "05-short-of-stars"}) {
            EXPECT_TRUE(fs::exists(out / (std::string(shot) + ".png"))) << shot;
        }
    }
}

// scripts/resize.script: the window grows from 1280 x 800 to 1920 x 1080
// mid-game; the board keeps every cell and its undo history.
TEST_F(HostRunTest, TheResizeScriptKeepsTheBoardAndItsUndoAcrossANewWindowSize) {
    const RunResult run = runRepositoryScript("resize.script");
    ASSERT_EQ(run.status, 0) << run.output;
    const fs::path out = dir / "play-output" / "resize";
    const auto dumpOf = [&out](const char* name) {
        auto doc = engine::JsonDocument::parse(readAll(out / (std::string(name) + ".json")));
        EXPECT_TRUE(doc) << name;
        return doc;
    };
    const auto before = dumpOf("01-before-1280x800");
    const auto after = dumpOf("02-after-1920x1080");
    const auto undone = dumpOf("03-undone-twice");
    ASSERT_TRUE(before && after && undone);
    EXPECT_EQ(screenOf(after->root())->getString("class"), "GameplayScene");
    const std::map<int, std::string> cells = paintedCells(before->root());
    EXPECT_EQ(cells.size(), 28u);
    EXPECT_EQ(paintedCells(after->root()), cells);
    // Undo after the change takes back row 5's stroke and row 4's drag.
    EXPECT_EQ(paintedCells(undone->root()).size(), 8u);
    // Laid out for the wider screen: the workarea of 1920 x 1080 at its scale.
    EXPECT_NEAR(screenOf(after->root())->getDouble("scaleX"), 1.6875, 0.01);  // dumps round to 0.01
    EXPECT_NEAR(screenOf(before->root())->getDouble("scaleX"), 1.25, 0.01);
    const auto pause = dumpOf("04-pause-1920x1080");
    ASSERT_TRUE(pause);
    EXPECT_EQ(screenOf(pause->root())->getString("class"), "GamePauseScene");
    EXPECT_NEAR(screenOf(pause->root())->getDouble("scaleX"), 1.6875, 0.01);  // dumps round to 0.01
    for (const auto& [name, size] : {std::pair<const char*, int>{"01-before-1280x800", 1280},
                                     {"02-after-1920x1080", 1920}}) {
        engine::Image image;
        ASSERT_TRUE(image.initWithFile((out / (std::string(name) + ".png")).string())) << name;
        EXPECT_EQ(image.width(), size) << name;
    }
}

// The demonstration scripts of scripts/ that no other test reads closely
// still play to their end: they name puzzles by number and tap pictures,
// so a rebuilt catalogue or a moved button would otherwise break them
// unseen. The small-screen one reuses the progress of the one before it.
TEST_F(HostRunTest, TheDemonstrationScriptsPlayToTheirEnd) {
    for (const std::string name : {"auto-cross-off", "rewind", "colour-blind"}) {
        const RunResult run = runRepositoryScript(name + ".script", "data-" + name);
        EXPECT_EQ(run.status, 0) << name << run.output;
    }
    std::vector<std::string> args =
        headless(fs::path(TESSARINE_SOURCE_DIR) / "scripts" / "colour-blind-small.script", "data-colour-blind");
    args.back() = (fs::path(TESSARINE_SOURCE_DIR) / "assets").string();
    args[3] = "1";
    args.insert(args.end(), {"--size", "480x320"});
    const RunResult small = runTessarine(args, dir, true);
    EXPECT_EQ(small.status, 0) << small.output;
    EXPECT_TRUE(fs::exists(dir / "play-output" / "colour-blind" / "06-smallest-screen-flag.png"));
}

// A real window (on the test's video driver): resized, made full screen
// and back, each screen on the stack fills the frame it ends up with.
TEST_F(HostRunTest, AWindowThatIsResizedOrMadeFullScreenIsFilledByEveryScreen) {
    const fs::path resized = dir / "resized.json", full = dir / "full.json", back = dir / "back.json";
    // From the main menu (the daily stars closed), how to play over it.
    const fs::path script = writeScript("wait 4.5\ntap-node 470001\nwait 3.5\ntap-image tools/tool-close.png\nwait 1\n"
                                        "key F1\nwait 0.5\nresize 1600 1000\ndump " + resized.string() +
                                        "\nkey F11\nwait 0.5\nkey Escape\nwait 0.5\ndump " + full.string() +
                                        "\nkey F11\nwait 0.5\ndump " + back.string() + "\nquit\n");
    std::vector<std::string> args = headless(script);
    args.erase(args.begin());  // a window this time
    const RunResult run = runTessarine(args, dir);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const fs::path& file : {resized, full, back}) {
        const auto doc = engine::JsonDocument::parse(readAll(file));
        ASSERT_TRUE(doc) << file;
        const auto screen = screenOf(doc->root());
        ASSERT_TRUE(screen) << file;
        EXPECT_NEAR(screen->getDouble("width"), doc->root().getDouble("width"), 1.0) << file;
        EXPECT_NEAR(screen->getDouble("height"), doc->root().getDouble("height"), 1.0) << file;
    }
    const auto first = engine::JsonDocument::parse(readAll(resized));
    EXPECT_DOUBLE_EQ(first->root().getDouble("width"), 1600);
    EXPECT_TRUE(screenOf(first->root())->getBool("visible"));
    EXPECT_EQ(screenOf(first->root())->getString("class"), "GameplayScene");
}

}  // namespace
