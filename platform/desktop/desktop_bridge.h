#pragma once

// The desktop's stand-in for the phone's side. It answers the same classes
// and methods as the phone does, with what a desktop can do: addresses open
// in the desktop browser, notices go to the log and to the host's screen,
// shares, analytics and Play Games commands are written as JSON lines into
// the writable folder, and rewarded videos are simulated, their completion
// reported from a thread of their own, as the phone's side does.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/platform_bridge.h"

namespace desktop {

class DesktopBridge : public engine::PlatformBridge {
public:
    // Starts a program with an argument vector; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Record files live in `writableFolder` (ends in "/" or not); empty: the
    // engine's writable folder at the time of each write.
    explicit DesktopBridge(std::string writableFolder = std::string());
    ~DesktopBridge() override;
    DesktopBridge(const DesktopBridge&) = delete;
    DesktopBridge& operator=(const DesktopBridge&) = delete;

    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<std::string>& args) override;
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;

    // Off: every call is unreachable, as on a phone without the services.
    void setReachable(bool reachable);
    bool isReachable() const;
    // Off: no video is ever ready.
    void setRewardedVideoSimulation(bool enabled);
    // How long a simulated video "plays" before it reports completion.
    void setRewardedVideoDuration(std::chrono::milliseconds duration);
    // On the virtual clock a video "plays" for its duration of frames rather
    // than of wall time, so a scripted run sees it end at the same moment
    // every time; the host then hands every frame's time to advanceVideos.
    void setRewardedVideoOnFrameClock(bool onFrameClock);
    // Ends, on the calling (main) thread, the videos whose time is up.
    void advanceVideos(float dt);
    // Replaces the browser launcher (tests; a headless host).
    void setUrlLauncher(Launcher launcher);

    // Notices shown since the last call, oldest first; for the host's screen.
    std::vector<std::string> takePendingNotices();
    std::optional<std::string> takePendingNotice();
    // Addresses handed to the launcher, in order.
    std::vector<std::string> openedUrls() const;

    // A random id made once and kept in "device-id" of the writable folder.
    std::string deviceId();

    // Ends the video threads without reporting; also done on destruction.
    void shutdown();

    // Only web addresses leave the game: http:// and https://.
    static bool isWebAddress(const std::string& url);
    // posix_spawnp with the argument vector, never through a shell; the
    // child is reaped in the background.
    static bool spawnProgram(const std::vector<std::string>& argv);

private:
    std::string folder() const;
    std::string filePath(const char* name) const;
    std::optional<std::string> dispatch(const std::string& className, const std::string& method,
                                        const std::string& signature, const std::vector<std::string>& args,
                                        bool wantsString);
    void openUrl(const std::string& url);
    void showMessage(const std::string& text);
    void share(const std::vector<std::string>& args);
    std::string playGames(const std::vector<std::string>& args);
    void analytics(const std::string& method, const std::vector<std::string>& args);
    std::string rewardedVideo(const std::string& action);

    const std::string folder_;
    mutable std::mutex mutex_;
    bool reachable_ = true;
    bool videos_ = true;
    std::chrono::milliseconds videoDuration_{3000};
    bool videosOnFrameClock_ = false;
    // Seconds left of each video playing on the frame clock.
    std::vector<double> frameClockVideos_;
    Launcher launcher_;
    std::deque<std::string> notices_;
    std::vector<std::string> openedUrls_;
    std::string deviceId_;

    struct VideoThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::vector<VideoThread> videoThreads_;
};

}  // namespace desktop
