#include "platform/android/jni_host.h"

#include <memory>

#include "platform/android/jni_env_scope.h"
#include "platform/android/jni_platform_bridge.h"
#include "platform/android/rewarded_video_natives.h"

namespace android_host {

jint setUpJniHost(JavaVM* vm) {
    JniEnvScope scope(vm);
    if (!scope.env()) return JNI_ERR;
    registerNativeMethods(scope.env());
    engine::PlatformBridge::install(std::make_shared<JniPlatformBridge>(vm));
    return JNI_VERSION_1_6;
}

}  // namespace android_host
