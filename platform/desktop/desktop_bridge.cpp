/*
 * Answers the game's phone calls on a desktop. One dispatcher matches each call against the
 * phone_side method table, then answers it directly, records it as a JSON line in the writable
 * folder, queues a notice, starts a browser or simulates a rewarded video. A video ends either on
 * a waiting thread of its own or when advanceVideos has counted it down, and both ways report
 * through the native-callback registry. One mutex guards the state these paths share, and it is
 * released before a completion is reported.
 */
#include "platform/desktop/desktop_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

#include "build_settings.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/services/file_utils.h"
#include "engine/services/native_callbacks.h"
#include "lib/phone_side.h"
#include "platform/desktop/desktop_json_lines.h"

extern char** environ;

namespace desktop {
namespace {

constexpr const char* kTag = "phone";

using phone_side::Method;

// All three texts must match, so methods that differ only in signature are told apart. The result
// points into the table; null means no such method.
const Method* findMethod(const std::string& className, const std::string& name, const std::string& signature) {
    for (const Method& m : phone_side::kMethods)
        if (className == m.className && name == m.name && signature == m.signature) return &m;
    return nullptr;
}

// Compares names alone, which is enough only while no two methods in the table share a name.
bool is(const Method& found, const Method& wanted) { return std::strcmp(found.name, wanted.name) == 0; }

std::string now() { return std::to_string(engine::Clock::current().unixTime()); }

std::string randomHexId() {
    // Not the game's generator: a seeded replay must not shift because the
    // desktop made itself an id.
    std::random_device device;
    // Each draw gives one digit: 27 % 16 = 11 picks 'b'. The 32 digits make 128 bits.
    static const char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += kHex[device() % 16];
    return id;
}

// The casts are needed because isspace is undefined for negative char values, which bytes above
// 127 can be. It strips the newline that deviceId writes after the id.
std::string trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

}  // namespace

DesktopBridge::DesktopBridge(std::string writableFolder)
    : folder_(std::move(writableFolder)), launcher_(&DesktopBridge::spawnProgram) {}

DesktopBridge::~DesktopBridge() { shutdown(); }

void DesktopBridge::shutdown() {
    // The threads are moved out under the lock and joined without it, since a waking video thread
    // must take the mutex again before it can end. Joining while holding it would deadlock.
    std::vector<VideoThread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so a thread that has just tested the flag cannot miss the
        // notification and sleep on for its full duration.
        stopping_ = true;
        threads.swap(videoThreads_);
    }
    stopSignal_.notify_all();
    for (VideoThread& t : threads)
        if (t.thread.joinable()) t.thread.join();
    std::lock_guard<std::mutex> lock(mutex_);
    // Lets videos be played again after an explicit shutdown.
    stopping_ = false;
}

void DesktopBridge::setReachable(bool reachable) {
    std::lock_guard<std::mutex> lock(mutex_);
    reachable_ = reachable;
}

bool DesktopBridge::isReachable() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reachable_;
}

void DesktopBridge::setRewardedVideoSimulation(bool enabled) {
    std::lock_guard<std::mutex> lock(mutex_);
    videos_ = enabled;
}

// Read when a video starts; one that is already playing keeps its length.
void DesktopBridge::setRewardedVideoDuration(std::chrono::milliseconds duration) {
    std::lock_guard<std::mutex> lock(mutex_);
    videoDuration_ = duration;
}

// Applies to videos started from now on; those already playing end the way they began.
void DesktopBridge::setRewardedVideoOnFrameClock(bool onFrameClock) {
    std::lock_guard<std::mutex> lock(mutex_);
    videosOnFrameClock_ = onFrameClock;
}

void DesktopBridge::advanceVideos(float dt) {
    // Endings are counted under the lock and reported after it, because a handler that called back
    // into the bridge would block on the mutex. Time is in seconds: a video of 1500 ms starts at
    // 1.5 and ends on the third step of 0.5. One long step can end several videos.
    int ended = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = frameClockVideos_.begin(); it != frameClockVideos_.end();) {
            *it -= dt;
            if (*it <= 0) {
                ++ended;
                it = frameClockVideos_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock, as from a video thread.
    for (int i = 0; i < ended; ++i) engine::invokeNativeCallback(phone_side::kVideoCompleted.symbol);
}

void DesktopBridge::setUrlLauncher(Launcher launcher) {
    std::lock_guard<std::mutex> lock(mutex_);
    launcher_ = std::move(launcher);
}

// Empties the queue, oldest notice first.
std::vector<std::string> DesktopBridge::takePendingNotices() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken(notices_.begin(), notices_.end());
    notices_.clear();
    return taken;
}

std::optional<std::string> DesktopBridge::takePendingNotice() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (notices_.empty()) return std::nullopt;
    std::string notice = std::move(notices_.front());
    notices_.pop_front();
    return notice;
}

std::vector<std::string> DesktopBridge::openedUrls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openedUrls_;
}

// An empty folder_ means the engine's writable path, asked for at each use. The result ends in a
// slash unless it is empty, so a file name can be appended directly. It takes no lock, which lets
// deviceId call it while holding the mutex.
std::string DesktopBridge::folder() const {
    std::string path = folder_.empty() ? engine::FileUtils::instance().getWritablePath() : folder_;
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string DesktopBridge::filePath(const char* name) const { return folder() + name; }

std::optional<std::string> DesktopBridge::callStaticString(const std::string& className, const std::string& method,
                                                           const std::string& signature,
                                                           const std::vector<std::string>& args) {
    return dispatch(className, method, signature, args, true);
}

bool DesktopBridge::callStaticVoid(const std::string& className, const std::string& method,
                                   const std::string& signature, const std::vector<std::string>& args) {
    // Any text, even an empty one, means the method was reached.
    return dispatch(className, method, signature, args, false).has_value();
}

std::optional<std::string> DesktopBridge::dispatch(const std::string& className, const std::string& method,
                                                   const std::string& signature,
                                                   const std::vector<std::string>& args, bool wantsString) {
    // No value stands for "unreachable", which the game must be able to tell from an empty answer.
    if (!isReachable()) return std::nullopt;
    const Method* m = findMethod(className, method, signature);
    // As on the phone, a method asked for with the wrong signature, the wrong
    // return kind or the wrong number of arguments is not found.
    if (m == nullptr || m->returnsText != wantsString || args.size() != m->arguments) {
        engine::logTagged(kTag, "no method " + className + "." + method + signature);
        return std::nullopt;
    }

    using namespace phone_side;
    // The argument count was checked against the table above, so the indexes used from here on are
    // valid as long as the table's counts cover them.
    if (is(*m, kOpenUrl)) openUrl(args[0]);
    else if (is(*m, kShowMessage)) showMessage(args[0]);
    else if (is(*m, kGetApplicationBundleId)) return std::string(build_settings::kBundleId);
    else if (is(*m, kGetApplicationVersion)) return std::string(build_settings::kVersion);
    else if (is(*m, kUniversalShareLink)) share(args);
    else if (is(*m, kGetDeviceAttrByKey)) return args[0] == "DeviceId" ? deviceId() : std::string();
    else if (is(*m, kGameCenterExecute)) return playGames(args);
    else if (is(*m, kLogAppView) || is(*m, kLogEvent)) analytics(method, args);
    else if (is(*m, kRewardedVideoDoAction)) return rewardedVideo(args[0]);
    // Reached by the methods that return nothing: the call worked and has no text to give.
    return std::string();
}

bool DesktopBridge::isWebAddress(const std::string& url) {
    std::string scheme;
    for (char c : url.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme.rfind("http://", 0) == 0 || scheme.rfind("https://", 0) == 0;
}

void DesktopBridge::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        engine::logTagged(kTag, "refused to open a non-web address: " + url);
        return;
    }
    // The launcher is copied under the lock and run outside it, so starting a program does not
    // hold up other callers. The address is recorded even if the launch then fails.
    Launcher launcher;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        openedUrls_.push_back(url);
        launcher = launcher_;
    }
    engine::logTagged(kTag, "open " + url);
    if (!launcher || !launcher({"xdg-open", url})) engine::logTagged(kTag, "could not start the browser for " + url);
}

// Looks argv[0] up in PATH and runs it without a shell, so an "&" in an address stays part of one
// argument. True means only that the program started, not that it succeeded.
bool DesktopBridge::spawnProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The spawn call finds the end of the arguments by this null. The pointers before it refer to
    // the strings in argv, which outlive the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    // The error number is returned directly; errno is not where to look for it.
    const int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        engine::logTagged(kTag, "cannot start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    // The opener exits once the browser has the address; reap it so it does
    // not linger as a zombie. The thread touches nothing but the pid.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so it is repeated in that
        // case only.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The text waits in the queue until one of the takePending calls collects it.
void DesktopBridge::showMessage(const std::string& text) {
    engine::logTagged(kTag, "notice: " + text);
    std::lock_guard<std::mutex> lock(mutex_);
    notices_.push_back(text);
}

void DesktopBridge::share(const std::vector<std::string>& args) {
    const std::string line =
        jsonObject({{"time", now()}, {"text", args[0]}, {"link", args[1]}, {"image", args[2]}});
    engine::logTagged(kTag, "share " + line);
    appendJsonLine(filePath("shared.jsonl"), line);
}

// The command is only recorded; each one gets the same answer.
std::string DesktopBridge::playGames(const std::vector<std::string>& args) {
    appendJsonLine(filePath("play-games.jsonl"),
                   jsonObject({{"time", now()}, {"command", args[0]}, {"arg1", args[1]}, {"arg2", args[2]}}));
    return "YES";
}

void DesktopBridge::analytics(const std::string& method, const std::vector<std::string>& args) {
    std::vector<std::pair<std::string, std::string>> fields{{"time", now()}};
    // Anything but the view method is written as an event and needs four arguments; the dispatcher
    // passes on only these two methods.
    if (method == phone_side::kLogAppView.name) {
        fields.insert(fields.end(), {{"kind", "view"}, {"name", args[0]}});
    } else {
        fields.insert(fields.end(), {{"kind", "event"},
                                     {"category", args[0]},
                                     {"action", args[1]},
                                     {"label", args[2]},
                                     {"value", args[3]}});
    }
    appendJsonLine(filePath("analytics.jsonl"), jsonObject(fields));
}

std::string DesktopBridge::rewardedVideo(const std::string& action) {
    // Held to the end of the method, so a new video thread cannot begin its wait until it has been
    // added to the list.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!videos_) return "0";
    if (action == "is-ready") return "1";
    if (action != "play") return "0";
    const std::chrono::milliseconds duration = videoDuration_;
    engine::logTagged(kTag, "rewarded video playing");
    if (videosOnFrameClock_) {
        // Milliseconds become the seconds that advanceVideos subtracts: 2500 is stored as 2.5.
        frameClockVideos_.push_back(static_cast<double>(duration.count()) / 1000.0);
        return "1";
    }
    // Videos that ended long ago need not wait for the shutdown to be joined.
    for (auto it = videoThreads_.begin(); it != videoThreads_.end();) {
        // Joining under the lock cannot deadlock here: the flag is the last thing a thread sets,
        // after it is done with the mutex. A thread still playing is left alone.
        if (it->finished->load()) {
            it->thread.join();
            it = videoThreads_.erase(it);
        } else {
            ++it;
        }
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The thread uses `this`, so the bridge must outlive it; the destructor ensures that by
    // joining.
    std::thread thread([this, duration, finished] {
        bool stopped = false;
        {
            std::unique_lock<std::mutex> wait(mutex_);
            // Returns true when the bridge is stopping and false when the duration has run out.
            // The predicate also sends the thread back to sleep after a spurious wake-up. A
            // stopped video reports nothing.
            stopped = stopSignal_.wait_for(wait, duration, [this] { return stopping_; });
        }
        // Outside the lock: the handler is the game's, and it only stores a flag.
        if (!stopped) engine::invokeNativeCallback(phone_side::kVideoCompleted.symbol);
        finished->store(true);
    });
    videoThreads_.push_back({std::move(thread), std::move(finished)});
    return "1";
}

std::string DesktopBridge::deviceId() {
    // Held throughout, so two threads asking at once cannot each make an id. The order is memory,
    // then the file, then a new id.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!deviceId_.empty()) return deviceId_;
    const std::string path = filePath("device-id");
    auto& files = engine::FileUtils::instance();
    if (files.isFileExist(path)) {
        // A file that is missing, unreadable or blank leaves the id empty, and a new one is made
        // below.
        if (auto stored = files.readFile(path)) deviceId_ = trimmed(*stored);
    }
    if (deviceId_.empty()) {
        deviceId_ = randomHexId();
        // If the write fails the new id still serves for the rest of this run.
        if (!files.writeFileAtomically(path, deviceId_ + "\n"))
            engine::logTagged(kTag, "the device id will change next run: cannot keep it in " + path);
    }
    return deviceId_;
}

}  // namespace desktop
