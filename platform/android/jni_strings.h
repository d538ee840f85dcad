#pragma once

// Text between the game (UTF-8) and Java. JNI's own string functions speak
// "modified UTF-8", which differs from UTF-8 for characters outside the
// Basic Multilingual Plane (emoji) and rejects malformed bytes, so the
// conversion goes through Java's own UTF-8 codec: new String(bytes, UTF_8)
// and String.getBytes(UTF_8). Malformed input becomes U+FFFD, never a crash.

#include <jni.h>

#include <optional>
#include <string>

namespace android_host {

class JniStrings {
public:
    // Looks up the String class, its codec methods and the UTF-8 charset and
    // keeps them as global references. False (exception cleared) when any
    // is missing. Calling it again after success does nothing.
    bool init(JNIEnv* env);
    bool ready() const { return stringClass_ != nullptr; }
    // Drops the global references.
    void release(JNIEnv* env);

    // A new local reference; null on failure, with no exception pending.
    jstring toJava(JNIEnv* env, const std::string& utf8) const;
    // Null gives the empty text; nullopt when the conversion itself failed.
    std::optional<std::string> toUtf8(JNIEnv* env, jstring text) const;

private:
    jclass stringClass_ = nullptr;
    jobject utf8Charset_ = nullptr;
    jmethodID fromBytes_ = nullptr;
    jmethodID getBytes_ = nullptr;
};

}  // namespace android_host
