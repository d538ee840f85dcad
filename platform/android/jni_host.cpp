#include "platform/android/jni_host.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "lib/phone_side.h"
#include "platform/android/jni_env_scope.h"
#include "platform/android/jni_platform_bridge.h"
#include "platform/android/rewarded_video_natives.h"

namespace android_host {
namespace {

// The classes the game's gateways call, found here while the application's
// class loader is in reach.
const std::vector<std::string>& gatewayClasses() {
    static const std::vector<std::string> names(std::begin(phone_side::kCalledClasses),
                                                std::end(phone_side::kCalledClasses));
    return names;
}

}  // namespace

jint setUpJniHost(JavaVM* vm) {
    JniEnvScope scope(vm);
    if (!scope.env()) return JNI_ERR;
    registerNativeMethods(scope.env());
    auto bridge = std::make_shared<JniPlatformBridge>(vm);
    bridge->preloadClasses(scope.env(), gatewayClasses());
    engine::PlatformBridge::install(bridge);
    return JNI_VERSION_1_6;
}

}  // namespace android_host
