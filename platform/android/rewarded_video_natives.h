#pragma once

// The phone's advert class reports the end of a rewarded video through two
// static native methods without arguments. They are bound here with
// RegisterNatives rather than left to symbol lookup, so they work whether
// or not the library exports them. Each forwards to the handler the game
// registered under the method's JNI symbol name in the engine's
// native-callback registry; it runs on whatever Java thread reported it.

#include <jni.h>

#include "lib/phone_side.h"

namespace android_host {

// The class and the methods are those of lib/phone_side.h.

// Must run on a thread that sees the application's classes (JNI_OnLoad or
// a Java thread). False, with no exception pending, when the class or its
// native methods are missing.
bool registerNativeMethods(JNIEnv* env);

}  // namespace android_host
