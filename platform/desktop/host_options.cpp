/*
 * Turns command-line words into a HostOptions value and supplies the folders used when none are
 * named. Parsing looks each word up in a table of flags, then in a table of options with values,
 * whose handlers check the text and write straight into the result. It stops at the first refusal
 * and reports it as text, without printing or exiting. The folder helpers are separate from
 * parsing: they read the environment or the file system and create nothing.
 */
#include "platform/desktop/host_options.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "engine/base/number_text.h"

namespace desktop {
namespace {

// The parsed value is a long long, so it is checked against the range of long, which is narrower
// on 32-bit systems. On failure out keeps its old value.
bool parseLong(const std::string& text, long& out) {
    const std::optional<long long> value = engine::parseInteger(text);
    if (!value || *value < std::numeric_limits<long>::min() || *value > std::numeric_limits<long>::max()) return false;
    out = static_cast<long>(*value);
    return true;
}

// Splits at the first 'x': "1280x800" gives 1280 and 800, while "1280" has no 'x' and is refused.
// Both outputs are written only after both numbers pass, so a refusal never leaves a half-changed
// size.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    long pw = 0, ph = 0;
    if (!parseLong(text.substr(0, x), pw) || !parseLong(text.substr(x + 1), ph)) return false;
    // Beyond 16384 no renderer here can make a surface; below 1 there is nothing to draw.
    if (pw < 1 || ph < 1 || pw > 16384 || ph > 16384) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// The words are matched exactly, so "On" is refused; out changes only on a match.
bool parseSwitch(const std::string& text, bool& out) {
    if (text == "on" || text == "yes" || text == "1") { out = true; return true; }
    if (text == "off" || text == "no" || text == "0") { out = false; return true; }
    return false;
}

}  // namespace

// Words are handled from left to right, so a repeated option keeps its last value. After a refusal
// the options hold what was read so far, sometimes including the refused text, so ok() has to be
// checked before they are used.
ParseResult parseHostOptions(const std::vector<std::string>& args) {
    ParseResult result;
    HostOptions& o = result.options;

    using ValueHandler = std::function<bool(const std::string&)>;
    // The handlers capture the result by reference and the flag table below points into it, so
    // neither table may outlive this call.
    const std::map<std::string, ValueHandler> withValue = {
        {"--size", [&](const std::string& v) { return parseSize(v, o.width, o.height); }},
        {"--script", [&](const std::string& v) { o.scriptFile = v; return !v.empty(); }},
        {"--assets", [&](const std::string& v) { o.assetsDir = v; return !v.empty(); }},
        {"--data-dir", [&](const std::string& v) { o.dataDir = v; return !v.empty(); }},
        {"--server", [&](const std::string& v) {
             o.serverUrl = v;
             return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
         }},
        {"--seed", [&](const std::string& v) {
             long n = 0;
             if (!parseLong(v, n)) return false;
             o.seed = n;
             return true;
         }},
        {"--lang", [&](const std::string& v) { o.lang = v; return v == "en" || v == "ru"; }},
        {"--start-time", [&](const std::string& v) {
             long n = 0;
             if (!parseLong(v, n) || n < 0) return false;
             o.startTime = n;
             return true;
         }},
        {"--rewarded-video", [&](const std::string& v) { return parseSwitch(v, o.rewardedVideo); }},
        {"--phone-side", [&](const std::string& v) { return parseSwitch(v, o.phoneSide); }},
    };
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--virtual-clock", &o.virtualClock}, {"--help", &o.showHelp}};

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (const auto flag = flags.find(name); flag != flags.end()) {
            if (inlineValue) {
                result.error = "option " + name + " takes no value";
                return result;
            }
            *flag->second = true;
            continue;
        }
        const auto handler = withValue.find(name);
        if (handler == withValue.end()) {
            result.error = "unknown option " + name;
            return result;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The following word is taken as the value whatever it looks like, even if it starts
            // with "--". Advancing i keeps it from being read again as an option.
            value = args[++i];
        } else {
            result.error = "option " + name + " needs a value";
            return result;
        }
        if (!handler->second(value)) {
            result.error = "bad value '" + value + "' for option " + name;
            return result;
        }
    }
    return result;
}

// The defaults in this text are typed by hand; 1280x800 and the two "on" switches have to be kept
// equal to the initialisers in HostOptions.
std::string hostUsage(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "  --size WxH            screen size in pixels (default 1280x800; portrait sizes end at once)\n"
           "  --headless            draw offscreen, without a window\n"
           "  --virtual-clock       every frame advances exactly 1/60 s\n"
           "  --script FILE         play an automation script (wait, tap, drag, screenshot, dump, ...)\n"
           "  --assets DIR          the asset folder (default: ../share/tessarine beside the\n"
           "                        executable when installed, else the source tree's assets/)\n"
           "  --data-dir DIR        the writable folder (default: $XDG_DATA_HOME/tessarine)\n"
           "  --server URL          the game server address (http:// or https://)\n"
           "  --seed N              seed of the random generator (default: the launch time)\n"
           "  --lang en|ru          the device language\n"
           "  --start-time UNIX     where the calendar starts with --virtual-clock\n"
           "  --rewarded-video on|off  simulate rewarded videos (default on)\n"
           "  --phone-side on|off   off makes the phone's side unreachable (default on)\n"
           "  --help                print this text\n";
}

// With the executable /usr/bin/tessarine and "../share/tessarine", the joined path
// /usr/bin/../share/tessarine is normalised to /usr/share/tessarine. An empty executable or
// relative path skips the check and gives the source tree, which is returned without testing that
// it exists.
std::string defaultAssetsDir(const std::string& executable, const std::string& installedFromBin,
                             const std::string& sourceTree) {
    if (!executable.empty() && !installedFromBin.empty()) {
        const std::filesystem::path installed =
            (std::filesystem::path(executable).parent_path() / installedFromBin).lexically_normal();
        // The overload with an error code does not throw, so a folder that is missing or
        // unreadable just leads to the source tree.
        if (std::error_code error; std::filesystem::is_directory(installed, error)) return installed.string();
    }
    return sourceTree;
}

std::string executablePath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// A relative or empty XDG_DATA_HOME is ignored and HOME is tried next. With neither, the folder is
// relative to the current directory, so it depends on where the game was started.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/tessarine";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/tessarine";
    }
    return "./tessarine-data";
}

}  // namespace desktop
