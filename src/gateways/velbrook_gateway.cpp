/*
 * Forwards screen views, events and rewarded-video commands to the phone's side, and collects the
 * news of how a video ended. That news travels the other way: the registered callbacks call the
 * two extern "C" functions, which look up the singleton and set its watched flag. The game later
 * takes the flag by polling.
 */
#include "gateways/velbrook_gateway.h"

#include "engine/services/native_callbacks.h"

namespace {

bool videoAction(const char* action) {
    const auto answer = phone_side::ask(phone_side::kRewardedVideoDoAction, {action});
    // Only the exact answer "1" counts as success; no answer at all reads as false.
    return answer && *answer == "1";
}

}  // namespace

VelbrookGateway* VelbrookGateway::gateway() {
    static VelbrookGateway* instance = [] {
        // The callbacks capture no object and find the singleton when they run, so they can be
        // registered before it is constructed.
        registerNativeCallbacks();
        return new VelbrookGateway();
    }();
    return instance;
}

void VelbrookGateway::registerNativeCallbacks() {
    engine::registerNativeCallback(kCompletedCallback, [] { Java_com_morvane_Velbrook_AdRewardedVideo_didCompleteRewardedVideo(); });
    engine::registerNativeCallback(kFailedCallback, [] { Java_com_morvane_Velbrook_AdRewardedVideo_didFailedRewardedVideo(); });
}

void VelbrookGateway::startSession() { logAppView("AppLaunched"); }

void VelbrookGateway::logAppView(const std::string& name) {
    phone_side::call(phone_side::kLogAppView, {name});
}

void VelbrookGateway::logEvent(const std::string& category, const std::string& action, const std::string& label) {
    logEvent(category, action, label, 0);
}

void VelbrookGateway::logEvent(const std::string& category, const std::string& action, const std::string& label,
                               int64_t value) {
    phone_side::call(phone_side::kLogEvent, {category, action, label, std::to_string(value)});
}

bool VelbrookGateway::rewardedVideo_isReady() { return videoAction("is-ready"); }

bool VelbrookGateway::rewardedVideo_play() {
    if (!rewardedVideo_isReady()) return false;
    return videoAction("play");
}

// Reading and clearing are one step, so a completion reported in between is not wiped out. Two
// completions before a call count as one.
bool VelbrookGateway::rewardedVideo_isUserSuccessfullyWatchedVideo() { return watched_.exchange(false); }

// A failure also overwrites an earlier completion that has not been taken yet.
void VelbrookGateway::PRIVATE_rewardedVideo_didCompleteRewardedVideo(bool completed) { watched_.store(completed); }

extern "C" {

void Java_com_morvane_Velbrook_AdRewardedVideo_didCompleteRewardedVideo() {
    VelbrookGateway::gateway()->PRIVATE_rewardedVideo_didCompleteRewardedVideo(true);
}

void Java_com_morvane_Velbrook_AdRewardedVideo_didFailedRewardedVideo() {
    VelbrookGateway::gateway()->PRIVATE_rewardedVideo_didCompleteRewardedVideo(false);
}

}  // extern "C"
