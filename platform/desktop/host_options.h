#pragma once

// The desktop host's command line. Parsing is pure so that every refusal can
// be tested; the host turns a refusal into exit status 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct HostOptions {
    int width = 1280;
    int height = 800;
    bool headless = false;
    bool virtualClock = false;
    std::string scriptFile;
    std::string assetsDir;    // empty: the installed folder beside the executable, else the source tree's
    std::string dataDir;      // empty: under $XDG_DATA_HOME
    std::string serverUrl;    // empty: the build setting
    std::optional<long> seed; // random generator seed; none: the launch time
    std::string lang;         // "en" or "ru"; empty: the desktop's language
    std::optional<int64_t> startTime;  // Unix time the calendar starts at
    bool rewardedVideo = true;         // simulate rewarded videos
    bool phoneSide = true;             // false: the phone's side is unreachable
    bool showHelp = false;
};

struct ParseResult {
    HostOptions options;
    std::string error;  // names the offending option; empty on success
    bool ok() const { return error.empty(); }
};

// `args` excludes the program name. Both "--name value" and "--name=value" work.
ParseResult parseHostOptions(const std::vector<std::string>& args);

std::string hostUsage(const std::string& program);

// The asset folder used when none is given: `installedFromBin` (such as
// "../share/tessarine") from the executable's folder when that folder exists,
// so an installed game runs from anywhere; otherwise `sourceTree`, which is
// where a game run from its build tree finds its assets.
std::string defaultAssetsDir(const std::string& executable, const std::string& installedFromBin,
                             const std::string& sourceTree);

// This process's executable, or empty when the system does not say.
std::string executablePath();

// The data folder used when none is given: $XDG_DATA_HOME/tessarine, or
// ~/.local/share/tessarine.
std::string defaultDataDir();

}  // namespace desktop
