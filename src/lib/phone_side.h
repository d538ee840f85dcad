#pragma once

// The phone's side as the game sees it: the Java classes, the static methods
// the game calls on them with their JNI signatures and text argument counts,
// and the native methods the phone calls back. The gateways call through
// these, the desktop stand-in answers exactly these, and the JNI host finds
// these classes, so the three cannot drift apart.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/platform_bridge.h"

namespace phone_side {

inline constexpr const char* kApplicationClass = "com/morvane/MorvaneLibrary/Application";
inline constexpr const char* kDeviceClass = "com/morvane/MorvaneLibrary/Device";
inline constexpr const char* kGameCenterClass = "com/morvane/GameCenter/Gateway";
inline constexpr const char* kVelbrookClass = "com/morvane/Velbrook/Gateway";
inline constexpr const char* kRewardedVideoClass = "com/morvane/Velbrook/AdRewardedVideo";

// The classes whose static methods the game calls.
inline constexpr const char* kCalledClasses[] = {kApplicationClass, kDeviceClass, kGameCenterClass,
                                                 kVelbrookClass};

struct Method {
    const char* className;
    const char* name;
    const char* signature;
    size_t arguments;  // all of them texts
    bool returnsText;
};

namespace signature {
inline constexpr const char* kTextToNothing = "(Ljava/lang/String;)V";
inline constexpr const char* kNothingToText = "()Ljava/lang/String;";
inline constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
inline constexpr const char* kThreeTextsToNothing = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kThreeTextsToText =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
inline constexpr const char* kFourTextsToNothing =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace signature

inline constexpr Method kOpenUrl{kApplicationClass, "openURL", signature::kTextToNothing, 1, false};
inline constexpr Method kShowMessage{kApplicationClass, "showMessage", signature::kTextToNothing, 1, false};
inline constexpr Method kGetApplicationBundleId{kApplicationClass, "getApplicationBundleId",
                                                signature::kNothingToText, 0, true};
inline constexpr Method kGetApplicationVersion{kApplicationClass, "getApplicationVersion",
                                               signature::kNothingToText, 0, true};
inline constexpr Method kUniversalShareLink{kApplicationClass, "universalShareLink",
                                            signature::kThreeTextsToNothing, 3, false};
inline constexpr Method kGetDeviceAttrByKey{kDeviceClass, "getDeviceAttrByKey", signature::kTextToText, 1, true};
inline constexpr Method kGameCenterExecute{kGameCenterClass, "execute", signature::kThreeTextsToText, 3, true};
inline constexpr Method kLogAppView{kVelbrookClass, "logAppView", signature::kTextToNothing, 1, false};
inline constexpr Method kLogEvent{kVelbrookClass, "logEvent", signature::kFourTextsToNothing, 4, false};
inline constexpr Method kRewardedVideoDoAction{kVelbrookClass, "rewardedVideoDoAction", signature::kTextToText, 1,
                                               true};

inline constexpr Method kMethods[] = {kOpenUrl,           kShowMessage, kGetApplicationBundleId,
                                      kGetApplicationVersion, kUniversalShareLink, kGetDeviceAttrByKey,
                                      kGameCenterExecute, kLogAppView,  kLogEvent,
                                      kRewardedVideoDoAction};

// The advert class's static native methods (no arguments, "()V"), and the
// JNI symbol name each one's handler is registered under in the engine.
struct NativeMethod {
    const char* name;
    const char* symbol;
};
inline constexpr const char* kNativeSignature = "()V";
inline constexpr NativeMethod kVideoCompleted{"didCompleteRewardedVideo",
                                              "Java_com_morvane_Velbrook_AdRewardedVideo_didCompleteRewardedVideo"};
inline constexpr NativeMethod kVideoFailed{"didFailedRewardedVideo",
                                           "Java_com_morvane_Velbrook_AdRewardedVideo_didFailedRewardedVideo"};

// Calls through the installed bridge (unreachable when there is none).
inline bool call(const Method& method, const std::vector<std::string>& args = {}) {
    return engine::PlatformBridge::callVoid(method.className, method.name, method.signature, args);
}
inline std::optional<std::string> ask(const Method& method, const std::vector<std::string>& args = {}) {
    return engine::PlatformBridge::callString(method.className, method.name, method.signature, args);
}

}  // namespace phone_side
