#pragma once

// What the Android library's JNI_OnLoad does: binds the native methods,
// finds the gateways' classes while the application's class loader is in
// reach, and installs the JNI bridge as the engine's platform bridge.

#include <jni.h>

namespace android_host {

// The JNI version to return from JNI_OnLoad, or JNI_ERR when the JVM gives
// no environment. A missing class only loses what it serves (it is logged);
// the bridge is installed regardless.
jint setUpJniHost(JavaVM* vm);

}  // namespace android_host
