#include "platform/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/app_delegate.h"
#include "build_settings.h"
#include "engine/base/background_work.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/scene/director.h"
#include "engine/scene/frame_clock.h"
#include "engine/scene/scene.h"
#include "engine/services/audio_engine.h"
#include "engine/services/device.h"
#include "engine/services/file_utils.h"
#include "engine/services/http_client.h"
#include "engine/services/platform_bridge.h"
#include "engine/services/settings_store.h"
#include "platform/desktop/desktop_bridge.h"
#include "platform/desktop/key_names.h"
#include "platform/desktop/notice_overlay.h"
#include "platform/desktop/puzzle_opener.h"
#include "platform/desktop/scene_dump.h"
#include "platform/desktop/script_runner.h"

namespace desktop {
namespace {

std::atomic<bool> gStopRequested{false};

void onStopSignal(int) { gStopRequested = true; }

// The calendar of a virtual-clock run: it starts at a fixed moment and moves
// with the frames, so a scripted run sees the same dates every time.
class VirtualCalendar : public engine::Clock {
public:
    explicit VirtualCalendar(int64_t start) : start_(start) {}
    int64_t unixTime() const override { return start_ + static_cast<int64_t>(elapsed_); }
    engine::LocalDate localDate() const override { return engine::localDateOf(unixTime()); }
    void advance(double seconds) { elapsed_ += seconds; }

private:
    int64_t start_;
    double elapsed_ = 0.0;
};

// Script files name places as the person who runs the host sees them:
// relative to where the host was started, not to the game's data folder.
std::string absolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

// Empty when the game can save into the writable folder; otherwise why not.
// Creating and removing a file there is what a save needs of the folder; the
// saves' own writer also syncs to disk, which at launch would only delay the
// first frame.
std::string writableProblem(const engine::FileUtils& files) {
    const std::string folder = files.getWritablePath();
    if (std::error_code error; !std::filesystem::is_directory(folder, error)) return "it cannot be created";
    const std::string probe = folder + ".tessarine-write-probe";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) return "it cannot be written";
    const bool closed = std::fclose(file) == 0;
    std::remove(probe.c_str());
    return closed ? std::string() : "it cannot be written";
}

// 2026-01-01 12:00:00 UTC.
constexpr int64_t kVirtualEpoch = 1767268800;

}  // namespace

struct DesktopHost::State : public ScriptHost {
    HostOptions options;
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlFrameTarget> target;
    std::shared_ptr<DesktopBridge> bridge;
    std::shared_ptr<VirtualCalendar> calendar;
    std::unique_ptr<ScriptRunner> script;
    NoticeOverlay notices;
    std::unique_ptr<AppDelegate> app;
    int launchExitStatus = -1;
    bool sdlStarted = false;
    bool backgrounded = false;
    // The mouse is one finger: the button that pressed first owns it until released.
    int mouseButton = 0;

    ~State() override {
        engine::HttpClient::instance().shutdown();
        engine::BackgroundWork::instance().shutdown();
        engine::Director::getInstance()->reset();
        target.reset();
        engine::AudioEngine::instance().end();
        if (window != nullptr) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }

    float screenHeight() const override { return static_cast<float>(options.height); }

    engine::Vec2 toWorld(const engine::Vec2& screen) const {
        return engine::Vec2(screen.x, screenHeight() - screen.y);
    }

    void touchBegan(const engine::Vec2& screen, engine::TouchButton button) override {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(0, toWorld(screen), button);
    }
    void touchMoved(const engine::Vec2& screen) override {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(0, toWorld(screen));
    }
    void touchEnded(const engine::Vec2& screen) override {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(0, toWorld(screen));
    }

    bool screenshot(const std::string& file) override {
        // Draw what the game holds right now, even between frames of a wait.
        // A window keeps no copy of its frames unless asked, and keeping them
        // costs a read-back every frame, so only this one is kept.
        target->setKeepFrames(true);
        engine::Director::getInstance()->drawScene();
        const bool written = target->captureToPng(absolutePath(file));
        target->setKeepFrames(false);
        return written;
    }

    bool dump(const std::string& file) override {
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        const std::string json = scene != nullptr ? dumpSceneTree(*scene, screenHeight()) : "null\n";
        return engine::FileUtils::instance().writeFileAtomically(absolutePath(file), json);
    }

    void background() override {
        if (backgrounded) return;
        backgrounded = true;
        app->applicationDidEnterBackground();
    }
    void foreground() override {
        if (!backgrounded) return;
        backgrounded = false;
        app->applicationWillEnterForeground();
    }

    void keyBack() override { engine::Director::getInstance()->dispatchKeyBack(); }
    bool openPuzzle(const std::string& list, int idx) override { return openPuzzleFromPack(list, idx); }

    void scroll(const engine::Vec2& screen, float steps) override {
        engine::Director::getInstance()->getEventDispatcher()->dispatchScroll(toWorld(screen), steps);
    }
    void keyPressed(int key, unsigned modifiers) override {
        // Escape is the phone's back key, and full screen is the window's
        // business: neither reaches the screens as a key.
        if (key == engine::kKeyEscape) {
            keyBack();
            return;
        }
        if (key == engine::kKeyF11) {
            toggleFullScreen();
            return;
        }
        engine::Director::getInstance()->getEventDispatcher()->dispatchKeyPressed(key, modifiers);
    }

    void toggleFullScreen() {
        if (window == nullptr) {
            engine::logTagged("host", "no window to show full screen");
            return;
        }
        const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            engine::logTagged("host", std::string("cannot change full screen: ") + SDL_GetError());
        }
        screenSizeChanged();
    }

    void resize(int width, int height) override {
        if (window != nullptr) {
            SDL_SetWindowSize(window, width, height);
        } else if (width != options.width || height != options.height) {
            // Textures outlive the target, so a new frame of the new size
            // draws the same pictures.
            auto next = engine::SdlFrameTarget::createHeadless(width, height);
            if (!next) return;
            engine::Director::getInstance()->setFrameTarget(next.get());
            target = std::move(next);
        }
        screenSizeChanged();
    }

    // The frame has the size the window now has: the game lays itself out again.
    void screenSizeChanged() {
        const engine::Size pixels = target->pixelSize();
        const int width = static_cast<int>(pixels.width);
        const int height = static_cast<int>(pixels.height);
        if (width <= 0 || height <= 0 || (width == options.width && height == options.height)) return;
        options.width = width;
        options.height = height;
        // A finger held across the change would land on a board laid out anew.
        engine::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
        mouseButton = 0;
        engine::Director::getInstance()->setVisibleSize(pixels);
        app->applicationScreenSizeChanged();
    }

    const engine::Node* runningScene() const override {
        return engine::Director::getInstance()->getRunningScene();
    }

    void pumpEvents(bool& quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT: quit = true; break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) background();
                    if (event.window.event == SDL_WINDOWEVENT_RESTORED) foreground();
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) screenSizeChanged();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (mouseButton == 0 && touchButtonOf(event.button.button)) {
                        mouseButton = event.button.button;
                        touchBegan(mousePoint(event.button.x, event.button.y), *touchButtonOf(mouseButton));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (mouseButton != 0) touchMoved(mousePoint(event.motion.x, event.motion.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (mouseButton != 0 && event.button.button == mouseButton) {
                        mouseButton = 0;
                        touchEnded(mousePoint(event.button.x, event.button.y));
                    }
                    break;
                case SDL_MOUSEWHEEL: {
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    float steps = event.wheel.preciseY;
                    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                    if (steps != 0.0f) scroll(mousePoint(x, y), steps);
                    break;
                }
                case SDL_KEYDOWN: {
                    const std::optional<int> key = keyFromSdl(event.key.keysym.sym);
                    if (!key) break;
                    // A held arrow walks the cursor on; any other key acts once.
                    const bool arrow = *key >= engine::kKeyLeft && *key <= engine::kKeyDown;
                    if (event.key.repeat != 0 && !arrow) break;
                    const Uint16 mod = event.key.keysym.mod;
                    unsigned modifiers = engine::kKeyModifierNone;
                    if (mod & KMOD_CTRL) modifiers |= engine::kKeyModifierCtrl;
                    if (mod & KMOD_SHIFT) modifiers |= engine::kKeyModifierShift;
                    if (mod & KMOD_ALT) modifiers |= engine::kKeyModifierAlt;
                    keyPressed(*key, modifiers);
                    break;
                }
                default: break;
            }
        }
    }

    static std::optional<engine::TouchButton> touchButtonOf(int sdlButton) {
        switch (sdlButton) {
            case SDL_BUTTON_LEFT: return engine::TouchButton::Primary;
            case SDL_BUTTON_RIGHT: return engine::TouchButton::Secondary;
            case SDL_BUTTON_MIDDLE: return engine::TouchButton::Middle;
            default: return std::nullopt;
        }
    }

    // Window coordinates to frame pixels (they differ on high-density displays).
    engine::Vec2 mousePoint(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(options.width) / ww : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(options.height) / wh : 1.0f;
        return engine::Vec2(x * sx, y * sy);
    }
};

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() = default;

int DesktopHost::run() {
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.options = options_;
    const HostOptions& o = s.options;

    // A bad script is refused before anything opens.
    if (!o.scriptFile.empty()) {
        const std::string path = absolutePath(o.scriptFile);
        std::error_code error;
        const auto source = std::filesystem::is_regular_file(path, error)
                                ? engine::FileUtils::instance().readFile(path)
                                : std::nullopt;
        if (!source) {
            std::fprintf(stderr, "tessarine: cannot read script %s: not a readable file\n", o.scriptFile.c_str());
            return 2;
        }
        ScriptParse parsed = parseScript(*source, o.scriptFile);
        if (!parsed.ok()) {
            std::fprintf(stderr, "tessarine: %s\n", parsed.error.c_str());
            return 2;
        }
        s.script = std::make_unique<ScriptRunner>(std::move(parsed.steps), o.scriptFile);
    }

    // Services of this machine.
    auto& files = engine::FileUtils::instance();
    // Folders given relative to where the host started stay valid whatever
    // the game does with its own paths later.
    const std::string assetRoot = absolutePath(
        o.assetsDir.empty()
            ? defaultAssetsDir(executablePath(), build_settings::kInstalledAssetsFromBin, build_settings::kSourceAssetsDir)
            : o.assetsDir);
    if (std::error_code error; !std::filesystem::is_directory(assetRoot, error)) {
        std::fprintf(stderr, "tessarine: no asset folder %s\n", assetRoot.c_str());
        return 2;
    }
    files.setAssetRoot(assetRoot);
    // An installed copy and a build tree may both be on the machine: say which one plays.
    engine::logTagged("host", "assets from " + assetRoot);
    // A game that cannot save would lose every move the player makes: better
    // to say so now than to play on.
    const std::string dataDir = absolutePath(o.dataDir.empty() ? defaultDataDir() : o.dataDir);
    files.setWritablePath(dataDir);
    if (const std::string problem = writableProblem(files); !problem.empty()) {
        std::fprintf(stderr, "tessarine: cannot use the data folder %s: %s\n", dataDir.c_str(), problem.c_str());
        return 2;
    }
    files.removeStaleTemporaries();

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::SettingsStore::instance().setFile(files.getWritablePath() + "settings.plist");
    if (!o.lang.empty()) engine::Device::setLanguageOverride(o.lang);
    if (!o.serverUrl.empty()) AppDelegate::setServerUrl(o.serverUrl);
    if (o.virtualClock) {
        s.calendar = std::make_shared<VirtualCalendar>(o.startTime.value_or(kVirtualEpoch));
        engine::Clock::install(s.calendar);
    }
    s.bridge = std::make_shared<DesktopBridge>(files.getWritablePath());
    s.bridge->setRewardedVideoSimulation(o.rewardedVideo);
    s.bridge->setRewardedVideoOnFrameClock(o.virtualClock);
    s.bridge->setReachable(o.phoneSide);
    if (o.headless) {
        // Nobody is at a headless run to read a browser window: the address
        // is logged and kept, nothing is launched.
        s.bridge->setUrlLauncher([](const std::vector<std::string>&) { return true; });
    }
    engine::PlatformBridge::install(s.bridge);

    const Uint32 subsystems = o.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_Init(subsystems) != 0) {
        std::fprintf(stderr, "tessarine: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    s.sdlStarted = true;
    if (o.headless) {
        engine::AudioEngine::instance().useSilentBackend();
        s.target = engine::SdlFrameTarget::createHeadless(o.width, o.height);
    } else {
        if (!engine::AudioEngine::instance().openDeviceBackend()) {
            engine::logTagged("host", "no sound device, sounds are recorded instead of played");
        }
        const GLContextAttributes gl = AppDelegate::glContextAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.redBits);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.greenBits);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blueBits);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencilBits);
        s.window = SDL_CreateWindow(AppDelegate::kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (s.window == nullptr) {
            std::fprintf(stderr, "tessarine: cannot open a window: %s\n", SDL_GetError());
            return 1;
        }
        // Smaller than the smallest asset set's screen nothing is legible,
        // unless the player asked for a smaller window.
        SDL_SetWindowMinimumSize(s.window, std::min(480, o.width), std::min(320, o.height));
        s.target = engine::SdlFrameTarget::createWindowed(s.window);
    }
    if (!s.target) {
        std::fprintf(stderr, "tessarine: cannot create a renderer\n");
        return 1;
    }

    auto* director = engine::Director::getInstance();
    director->setFrameTarget(s.target.get());
    director->setVisibleSize(s.target->pixelSize());

    // The launch ends the process on a portrait frame; the host unwinds
    // instead, so the window and the services close properly.
    s.app = std::make_unique<AppDelegate>([&s](int status) { s.launchExitStatus = status; });
    s.app->setRandomSeed(o.seed);
    if (!s.app->launch()) return s.launchExitStatus >= 0 ? s.launchExitStatus : 1;

    engine::FrameClock clock(o.virtualClock ? engine::FrameClock::Mode::Virtual : engine::FrameClock::Mode::Real);
    bool quit = false;
    int status = 0;
    while (!quit && !gStopRequested && !director->isEnding()) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const float dt = clock.tick();
        if (!o.headless) s.pumpEvents(quit);
        if (s.script) {
            const ScriptRunner::Status st = s.script->beforeFrame(s, dt);
            if (st == ScriptRunner::Status::Failed) {
                std::fprintf(stderr, "tessarine: %s\n", s.script->error().c_str());
                status = 2;
                break;
            }
            if (st == ScriptRunner::Status::Quit) break;
            if (st == ScriptRunner::Status::Finished) {
                s.script.reset();
                // Headless there is nobody to play on once the script is done.
                if (o.headless) break;
            }
        }
        if (s.calendar) s.calendar->advance(dt);
        s.bridge->advanceVideos(dt);
        s.notices.show(s.bridge->takePendingNotices());
        director->mainLoop(dt);
        if (!o.virtualClock) {
            // Real time keeps the frame interval the game asked for, also
            // while the window is minimised and nothing is drawn.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            const double left = director->getAnimationInterval() - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
    s.bridge->shutdown();
    return status;
}

}  // namespace desktop
