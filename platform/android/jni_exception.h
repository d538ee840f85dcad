#pragma once

// Every Java exception the bridge meets ends at the bridge: a JNI call made
// while one is pending is undefined, and the game has no use for it beyond
// "unreachable".

#include <jni.h>

namespace android_host {

// True when an exception was pending; it is cleared.
inline bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace android_host
