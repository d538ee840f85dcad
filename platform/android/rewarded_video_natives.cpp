#include "platform/android/rewarded_video_natives.h"

#include "engine/base/log.h"
#include "engine/services/native_callbacks.h"
#include "platform/android/jni_exception.h"

namespace android_host {
namespace {

void JNICALL didCompleteRewardedVideo(JNIEnv*, jclass) { engine::invokeNativeCallback(kVideoCompletedCallback); }

void JNICALL didFailedRewardedVideo(JNIEnv*, jclass) { engine::invokeNativeCallback(kVideoFailedCallback); }

}  // namespace

bool registerNativeMethods(JNIEnv* env) {
    if (!env) return false;
    jclass owner = env->FindClass(kRewardedVideoClass);
    if (clearPendingException(env) || !owner) {
        engine::logTagged("jni", std::string("no class ") + kRewardedVideoClass);
        return false;
    }
    const JNINativeMethod methods[] = {
        {const_cast<char*>("didCompleteRewardedVideo"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&didCompleteRewardedVideo)},
        {const_cast<char*>("didFailedRewardedVideo"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&didFailedRewardedVideo)},
    };
    const jint result = env->RegisterNatives(owner, methods, 2);
    const bool failed = clearPendingException(env) || result != JNI_OK;
    env->DeleteLocalRef(owner);
    if (failed) engine::logTagged("jni", std::string("could not bind the native methods of ") + kRewardedVideoClass);
    return !failed;
}

}  // namespace android_host
