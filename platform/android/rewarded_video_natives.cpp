/*
 * Binds two Java native methods to functions that pass the event on to the engine's callback
 * registry under the matching symbol. The binding has to happen before Java calls either method,
 * unless the JVM can find them by exported name.
 */
#include "platform/android/rewarded_video_natives.h"

#include "engine/base/log.h"
#include "engine/services/native_callbacks.h"
#include "platform/android/jni_exception.h"

namespace android_host {
namespace {

// Both functions take just the environment and the class, as the JVM passes to a static native
// method without arguments.
void JNICALL didCompleteRewardedVideo(JNIEnv*, jclass) { engine::invokeNativeCallback(phone_side::kVideoCompleted.symbol); }

void JNICALL didFailedRewardedVideo(JNIEnv*, jclass) { engine::invokeNativeCallback(phone_side::kVideoFailed.symbol); }

}  // namespace

bool registerNativeMethods(JNIEnv* env) {
    if (!env) return false;
    const char* const className = phone_side::kRewardedVideoClass;
    jclass owner = env->FindClass(className);
    if (clearPendingException(env) || !owner) {
        engine::logTagged("jni", std::string("no class ") + className);
        return false;
    }
    const JNINativeMethod methods[] = {
        {const_cast<char*>(phone_side::kVideoCompleted.name), const_cast<char*>(phone_side::kNativeSignature),
         reinterpret_cast<void*>(&didCompleteRewardedVideo)},
        {const_cast<char*>(phone_side::kVideoFailed.name), const_cast<char*>(phone_side::kNativeSignature),
         reinterpret_cast<void*>(&didFailedRewardedVideo)},
    };
    const jint result = env->RegisterNatives(owner, methods, 2);
    // The exception is cleared first, so that it cannot stay pending when the result is an error
    // too.
    const bool failed = clearPendingException(env) || result != JNI_OK;
    env->DeleteLocalRef(owner);
    if (failed) engine::logTagged("jni", std::string("could not bind the native methods of ") + className);
    return !failed;
}

}  // namespace android_host
