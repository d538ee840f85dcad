/*
 * Captures log lines through a replaced sink and compares AppDelegate's framed messages with an
 * expected frame; the crash case runs in a child process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/base/log.h"

namespace {

std::vector<std::string> framed(const std::string& kind, const std::string& title, const std::string& text) {
    const std::string dashes(57, '-');
    return {dashes, "!!!", "!!! " + kind + " @ [" + title + "] !!!", "!!!", text, "!!!", dashes};
}

TEST(AppDelegateLogTest, WarningWritesSevenFramedLines) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old sink has to be back before that vector is
    // destroyed.
    const engine::LogSink old = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    AppDelegate::WARNING("StageExt::createSpriteSafely()", "Cannot create sprite a.png. FILE NOT FOUND! FIX THAT!!!");
    AppDelegate::WARNING("percent %s", "100% %d");  // no format surprises
    engine::setLogSink(old);

    std::vector<std::string> expected =
        framed("WARNING", "StageExt::createSpriteSafely()", "Cannot create sprite a.png. FILE NOT FOUND! FIX THAT!!!");
    const auto second = framed("WARNING", "percent %s", "100% %d");
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[0].size(), 57u);
}

TEST(AppDelegateLogDeathTest, CrashWritesTheFrameAndExitsWithOne) {
    // The frame is looked for in the child's error output as a regular expression, hence the
    // escaped brackets and -{57} for the closing dashes.
    EXPECT_EXIT(AppDelegate::CRASH("Loader", "atlas missing"), ::testing::ExitedWithCode(1),
                "!!! CRASH-ERROR @ \\[Loader\\] !!!\n!!!\natlas missing\n!!!\n-{57}");
}

}  // namespace
