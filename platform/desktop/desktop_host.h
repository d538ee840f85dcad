#pragma once

// The desktop host: opens a window (or an offscreen surface), sets up the
// engine's services for this machine, launches the game and runs the frame
// loop, feeding it mouse input or an automation script.

#include <memory>
#include <string>

#include "platform/desktop/host_options.h"

namespace desktop {

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Returns the process's exit status: 0 when the game or the script quits,
    // 1 when the host cannot start, 2 for a bad script.
    int run();

    struct State;

private:
    HostOptions options_;
    std::unique_ptr<State> state_;
};

}  // namespace desktop
