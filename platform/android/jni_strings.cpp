/*
 * Converts texts by carrying their bytes through Java byte arrays and the UTF-8 charset object.
 * Initialisation finds the class, the charset and the two methods that the conversions use.
 * Nothing here locks, so the owner must keep initialisation and release apart from conversions.
 */
#include "platform/android/jni_strings.h"

#include <limits>

#include "platform/android/jni_exception.h"

namespace android_host {

bool JniStrings::init(JNIEnv* env) {
    if (ready()) return true;
    jclass stringClass = env->FindClass("java/lang/String");
    // Each lookup runs only if the one before it succeeded, because a failed one leaves an
    // exception pending and further lookups are not allowed then.
    jclass charsets = stringClass ? env->FindClass("java/nio/charset/StandardCharsets") : nullptr;
    jfieldID utf8Field =
        charsets ? env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;") : nullptr;
    jobject charset = utf8Field ? env->GetStaticObjectField(charsets, utf8Field) : nullptr;
    jmethodID fromBytes =
        charset ? env->GetMethodID(stringClass, "<init>", "([BLjava/nio/charset/Charset;)V") : nullptr;
    jmethodID getBytes =
        fromBytes ? env->GetMethodID(stringClass, "getBytes", "(Ljava/nio/charset/Charset;)[B") : nullptr;
    const bool found = getBytes && !clearPendingException(env);
    if (found) {
        stringClass_ = static_cast<jclass>(env->NewGlobalRef(stringClass));
        utf8Charset_ = env->NewGlobalRef(charset);
        fromBytes_ = fromBytes;
        getBytes_ = getBytes;
    }
    clearPendingException(env);
    if (stringClass) env->DeleteLocalRef(stringClass);
    if (charsets) env->DeleteLocalRef(charsets);
    if (charset) env->DeleteLocalRef(charset);
    // ready() looks at the class alone, so a half-filled codec must be emptied, or the next init
    // would report success without a charset.
    if (found && (!stringClass_ || !utf8Charset_)) {
        release(env);
        return false;
    }
    return found;
}

void JniStrings::release(JNIEnv* env) {
    if (stringClass_) env->DeleteGlobalRef(stringClass_);
    if (utf8Charset_) env->DeleteGlobalRef(utf8Charset_);
    stringClass_ = nullptr;
    utf8Charset_ = nullptr;
    fromBytes_ = nullptr;
    getBytes_ = nullptr;
}

jstring JniStrings::toJava(JNIEnv* env, const std::string& utf8) const {
    // A Java array length is a signed 32-bit number; a longer text would turn negative in the
    // cast.
    if (!ready() || utf8.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    const jsize length = static_cast<jsize>(utf8.size());
    jbyteArray bytes = env->NewByteArray(length);
    if (!bytes) {
        clearPendingException(env);
        return nullptr;
    }
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(utf8.data()));
    jobject text = env->NewObject(stringClass_, fromBytes_, bytes, utf8Charset_);
    // Deleting a local reference is allowed while an exception is pending, so this can come before
    // the check.
    env->DeleteLocalRef(bytes);
    if (clearPendingException(env)) {
        if (text) env->DeleteLocalRef(text);
        return nullptr;
    }
    return static_cast<jstring>(text);
}

std::optional<std::string> JniStrings::toUtf8(JNIEnv* env, jstring text) const {
    if (!text) return std::string();
    if (!ready()) return std::nullopt;
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes_, utf8Charset_));
    if (clearPendingException(env) || !bytes) {
        if (bytes) env->DeleteLocalRef(bytes);
        return std::nullopt;
    }
    // The length counts UTF-8 bytes, not characters: a single "é" gives 2.
    const jsize length = env->GetArrayLength(bytes);
    std::string utf8(static_cast<size_t>(length), '\0');
    if (length > 0) env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(utf8.data()));
    env->DeleteLocalRef(bytes);
    if (clearPendingException(env)) return std::nullopt;
    return utf8;
}

}  // namespace android_host
