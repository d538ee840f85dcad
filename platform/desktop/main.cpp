// tessarine: the game on a Linux desktop, in a window or headless.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/host_options.h"

// Parses the command line, then prints the usage text or runs the host and returns its status. A
// parse error is tested before the help flag, so "--help --bogus" still ends with status 2.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const desktop::ParseResult parsed = desktop::parseHostOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tessarine: %s\n%s", parsed.error.c_str(), desktop::hostUsage("tessarine").c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(desktop::hostUsage("tessarine").c_str(), stdout);
        return 0;
    }
    desktop::DesktopHost host(parsed.options);
    return host.run();
}
