#pragma once

// The JNIEnv of the calling thread for the length of one scope. A thread the
// JVM does not know yet is attached for the scope and detached at its end; a
// thread that was already attached (a Java thread, or one attached by its
// owner) is left as it was.

#include <jni.h>

namespace android_host {

class JniEnvScope {
public:
    explicit JniEnvScope(JavaVM* vm);
    ~JniEnvScope();
    JniEnvScope(const JniEnvScope&) = delete;
    JniEnvScope& operator=(const JniEnvScope&) = delete;

    // Null when the thread could not be attached.
    JNIEnv* env() const { return env_; }
    // Whether this scope attached the thread (and will detach it).
    bool attachedHere() const { return attachedHere_; }

private:
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

}  // namespace android_host
