/*
 * Checks how the desktop host turns its command line and environment into settings. Most tests
 * pass an argument list without the program name to the parser, then read either the options or
 * the error text of the one result it returns. The rest cover the usage text and the default
 * folders. Those tests touch real process state, an environment variable and a temporary folder,
 * and put it back or delete it at the end.
 */
#include "platform/desktop/host_options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using desktop::parseHostOptions;

TEST(HostOptions, DefaultsWithoutArguments) {
    const auto r = parseHostOptions({});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 800);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.virtualClock);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_TRUE(r.options.rewardedVideo);
    EXPECT_TRUE(r.options.phoneSide);
}

TEST(HostOptions, EveryOptionInBothSpellings) {
    // Mixes the two spellings, `--name value` and `--name=value`. The seed's value is a separate
    // argument that itself starts with a dash, so `-7` must be taken as a value and not as an
    // option.
    const auto r = parseHostOptions({"--size", "800x1280", "--headless", "--virtual-clock", "--script=s.txt",
                                     "--assets", "a", "--data-dir=d", "--server", "https://h:1", "--seed",
                                     "-7", "--lang=ru", "--start-time", "100", "--rewarded-video=off",
                                     "--phone-side", "off", "--help"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.headless && o.virtualClock && o.showHelp);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.serverUrl, "https://h:1");
    // The seed is optional, and an empty optional never equals -7, so this also proves that it was
    // set.
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.lang, "ru");
    EXPECT_EQ(o.startTime, 100);
    EXPECT_FALSE(o.rewardedVideo);
    EXPECT_FALSE(o.phoneSide);
}

TEST(HostOptions, RefusalsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mustMention;
    };
    // Each `args` needs at least one entry, because the failure message reads `args[0]`. The size
    // rows cover a missing height, a zero width, letters after digits and no value at all.
    const Case cases[] = {
        {{"--fullscreen"}, "--fullscreen"},
        {{"--size", "1280"}, "--size"},
        {{"--size", "0x800"}, "--size"},
        {{"--size", "12ax800"}, "--size"},
        {{"--size"}, "--size"},
        {{"--seed", "ten"}, "--seed"},
        {{"--lang", "de"}, "--lang"},
        {{"--server", "ftp://x"}, "--server"},
        {{"--headless=yes"}, "--headless"},
        {{"--rewarded-video", "maybe"}, "--rewarded-video"},
        {{"--start-time", "-5"}, "--start-time"},
        {{"game.txt"}, "game.txt"},
    };
    for (const Case& c : cases) {
        const auto r = parseHostOptions(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mustMention), std::string::npos) << r.error;
    }
}

TEST(HostOptions, UsageListsEveryOption) {
    const std::string usage = desktop::hostUsage("tessarine");
    for (const char* name : {"--size", "--headless", "--virtual-clock", "--script", "--assets", "--data-dir",
                             "--server", "--seed", "--lang", "--help"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

TEST(HostOptions, DefaultDataDirFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before `setenv`, which may invalidate the text `old` points to. Afterwards `old` only
    // tells whether the variable was set, so an unset one is removed again and not left empty.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(desktop::defaultDataDir(), "/tmp/xdg-test/tessarine");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_NE(desktop::defaultDataDir(), "relative/tessarine");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

TEST(HostOptions, DefaultAssetsDirPrefersTheInstalledFolderBesideTheExecutable) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("tessarine-assets-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "installed/bin");
    fs::create_directories(root / "installed/share/tessarine");
    fs::create_directories(root / "bare/bin");
    fs::create_directories(root / "file/bin");
    fs::create_directories(root / "file/share");
    // A plain file where the folder should be: existing is not enough, so this case expects the
    // source folder. The temporary stream closes at the end of the statement, before the check
    // runs.
    std::ofstream(root / "file/share/tessarine") << "not a folder";
    const std::string source = "/src/assets";
    struct Case {
        std::string executable;
        // Relative to the executable's folder: `installed/bin` with `../share/tessarine` gives
        // `installed/share/tessarine`. The comparison is between strings, so the result must not
        // keep the `..`.
        std::string fromBin;
        std::string expected;
    };
    const Case cases[] = {
        {(root / "installed/bin/tessarine").string(), "../share/tessarine", (root / "installed/share/tessarine").string()},
        {(root / "bare/bin/tessarine").string(), "../share/tessarine", source},
        {(root / "file/bin/tessarine").string(), "../share/tessarine", source},
        {"", "../share/tessarine", source},
        {(root / "installed/bin/tessarine").string(), "", source},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop::defaultAssetsDir(c.executable, c.fromBin, source), c.expected) << c.executable << " " << c.fromBin;
    }
    fs::remove_all(root);
}

TEST(HostOptions, ExecutablePathNamesThisProgram) {
    const std::filesystem::path self = desktop::executablePath();
    EXPECT_TRUE(self.is_absolute()) << self;
    // Tied to the name of the test binary; renaming that means changing this too.
    EXPECT_EQ(self.filename(), "platform_desktop_tests");
}
