/*
 * Gives the current thread a JNI environment for the lifetime of a scope, attaching the thread to
 * the JVM only if it is not attached yet.
 */
#include "platform/android/jni_env_scope.h"

#include "engine/base/log.h"

namespace android_host {

JniEnvScope::JniEnvScope(JavaVM* vm) : vm_(vm) {
    if (!vm_) return;
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    if (state != JNI_EDETACHED) {
        engine::logTagged("jni", "no usable JNI environment on this thread");
        return;
    }
#ifdef __ANDROID__
    JNIEnv* attached = nullptr;
    const jint result = vm_->AttachCurrentThread(&attached, nullptr);
#else
    // The desktop JNI header declares this parameter as void**, Android's as JNIEnv**.
    void* attached = nullptr;
    const jint result = vm_->AttachCurrentThread(&attached, nullptr);
#endif
    if (result != JNI_OK || !attached) {
        engine::logTagged("jni", "could not attach the thread to the JVM");
        return;
    }
    env_ = static_cast<JNIEnv*>(attached);
    attachedHere_ = true;
}

JniEnvScope::~JniEnvScope() {
    // A thread that was attached beforehand stays attached, so a nested scope cannot detach it
    // under an outer one.
    if (attachedHere_) vm_->DetachCurrentThread();
}

}  // namespace android_host
