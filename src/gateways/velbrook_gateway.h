#pragma once

// The advert and analytics service of the phone's side: screen views,
// events, rewarded videos. The watched flag is the one value of the game
// written from another thread (the phone's side reports the video's end on
// one of its own), so it is atomic and taken with a single exchange.

#include <atomic>
#include <cstdint>
#include <string>

#include "lib/phone_side.h"

class VelbrookGateway {
public:
    static constexpr const char* kClassName = phone_side::kVelbrookClass;
    // Names under which the two native functions are registered with the
    // engine's native-callback registry.
    static constexpr const char* kCompletedCallback = phone_side::kVideoCompleted.symbol;
    static constexpr const char* kFailedCallback = phone_side::kVideoFailed.symbol;

    static VelbrookGateway* gateway();

    // Reports the launch view "AppLaunched".
    void startSession();
    void logAppView(const std::string& name);
    void logEvent(const std::string& category, const std::string& action, const std::string& label);
    void logEvent(const std::string& category, const std::string& action, const std::string& label, int64_t value);

    bool rewardedVideo_isReady();
    // False when no video is ready or it did not start.
    bool rewardedVideo_play();
    // Whether a video was watched to its end since the last call; clears it.
    bool rewardedVideo_isUserSuccessfullyWatchedVideo();

    // Safe from any thread.
    void PRIVATE_rewardedVideo_didCompleteRewardedVideo(bool completed);

    // Registers the two native functions with the engine's registry; the
    // singleton does it on creation.
    static void registerNativeCallbacks();

private:
    VelbrookGateway() = default;
    std::atomic<bool> watched_{false};
};

extern "C" {
void Java_com_morvane_Velbrook_AdRewardedVideo_didCompleteRewardedVideo();
void Java_com_morvane_Velbrook_AdRewardedVideo_didFailedRewardedVideo();
}
