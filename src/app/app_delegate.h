#pragma once

// The object the host hands control to: the launch sequence, the background
// and foreground notifications, the GL context the window should ask for,
// and (from AppDelegateLog) the two framed log helpers.

#include <functional>
#include <optional>
#include <string>

#include "app/app_delegate_log.h"

struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class AppDelegate : public AppDelegateLog {
public:
    // Ends the process with a status; tests replace it to watch the exit.
    using ExitFunction = std::function<void(int status)>;

    AppDelegate();
    explicit AppDelegate(ExitFunction exitFunction);

    // What the host requests before it creates the window.
    static GLContextAttributes glContextAttributes() { return {}; }
    static constexpr const char* kWindowTitle = "Tessarine";

    // Seeds the random generator with this instead of the launch time
    // (replays and tests).
    void setRandomSeed(std::optional<long> seed) { seed_ = seed; }
    // The game server's address in force (the desktop host's --server);
    // empty restores the build setting. See AppConfig for the others.
    static void setServerUrl(const std::string& url);

    // Seeds the random generator, makes the game's objects (GameObjects),
    // sets the atlas key, refuses a portrait frame (ending the process with
    // status 0), fixes the frame interval at 1/60 s, chooses the screen
    // metrics and runs the loader. False when the launch was refused.
    bool launch();
    bool applicationDidFinishLaunching() { return launch(); }
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // The window took a new size (the director's visible size): the screens
    // lay themselves out for it, keeping what the player did.
    void applicationScreenSizeChanged();

private:
    ExitFunction exit_;
    std::optional<long> seed_;
};
