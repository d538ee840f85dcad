/*
 * Starts and stops the JVM that the tests run against, and reads or writes static Java fields by
 * class and field name over plain JNI. SetUp fills the two globals that the accessors depend on,
 * so they work only between SetUp and TearDown, and only on the thread that created the VM, since
 * a JNIEnv belongs to one thread. Each accessor looks its class and field up anew. A failed lookup
 * becomes a test failure, after which a getter returns its fallback value.
 */
#include "tests/platform/android/java_side.h"

#include <string>
#include <vector>

namespace jni_test {
namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

// A non-null result is a local reference that the caller has to delete. On failure
// ExceptionDescribe prints the pending exception and also clears it, so later JNI calls do not run
// with one pending.
jclass findClass(const char* className) {
    jclass found = gEnv->FindClass(className);
    if (!found) {
        gEnv->ExceptionDescribe();
        ADD_FAILURE() << "test class missing: " << className;
    }
    return found;
}

// The type is a JNI descriptor, such as "Z" for boolean, and must match the Java declaration
// exactly or the lookup fails.
jfieldID fieldOf(jclass owner, const char* field, const char* type) {
    jfieldID id = gEnv->GetStaticFieldID(owner, field, type);
    if (!id) {
        gEnv->ExceptionDescribe();
        ADD_FAILURE() << "test field missing: " << field;
    }
    return id;
}

}  // namespace

void JvmEnvironment::SetUp() {
    std::string classPath = std::string("-Djava.class.path=") + TESSARINE_JNI_TEST_CLASSPATH;
    // -Xcheck:jni makes the VM abort on JNI misuse instead of letting it pass.
    std::vector<JavaVMOption> options(2);
    // The option keeps a bare pointer into classPath, so that string must stay alive and unchanged
    // until JNI_CreateJavaVM has returned.
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the VM does not know then makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&gVm, &env, &args), JNI_OK);
    gEnv = static_cast<JNIEnv*>(env);
}

void JvmEnvironment::TearDown() {
    if (gVm) gVm->DestroyJavaVM();
    gVm = nullptr;
    gEnv = nullptr;
}

JavaVM* vm() { return gVm; }
JNIEnv* env() { return gEnv; }

void resetJavaSide() {
    for (const char* className : {kApplication, kDevice, kGameCenter, kVelbrook}) {
        jclass owner = findClass(className);
        if (!owner) continue;
        jmethodID reset = gEnv->GetStaticMethodID(owner, "reset", "()V");
        ASSERT_NE(reset, nullptr);
        gEnv->CallStaticVoidMethod(owner, reset);
        // A failed assertion leaves this function at once, so classes later in the list stay as
        // they were.
        ASSERT_FALSE(gEnv->ExceptionCheck());
        gEnv->DeleteLocalRef(owner);
    }
}

std::optional<std::u16string> text(const char* className, const char* field) {
    jclass owner = findClass(className);
    if (!owner) return std::nullopt;
    jfieldID id = fieldOf(owner, field, "Ljava/lang/String;");
    auto value = id ? static_cast<jstring>(gEnv->GetStaticObjectField(owner, id)) : nullptr;
    gEnv->DeleteLocalRef(owner);
    if (!value) return std::nullopt;
    // The length counts UTF-16 units, so a character outside the basic plane counts as two, and
    // the buffer needs no room for a terminator.
    const jsize length = gEnv->GetStringLength(value);
    std::u16string result(static_cast<size_t>(length), u'\0');
    gEnv->GetStringRegion(value, 0, length, reinterpret_cast<jchar*>(result.data()));
    gEnv->DeleteLocalRef(value);
    return result;
}

void setText(const char* className, const char* field, const std::u16string& value) {
    jclass owner = findClass(className);
    if (!owner) return;
    jfieldID id = fieldOf(owner, field, "Ljava/lang/String;");
    jstring javaText =
        gEnv->NewString(reinterpret_cast<const jchar*>(value.data()), static_cast<jsize>(value.size()));
    if (id) gEnv->SetStaticObjectField(owner, id, javaText);
    gEnv->DeleteLocalRef(javaText);
    gEnv->DeleteLocalRef(owner);
}

bool flag(const char* className, const char* field) {
    jclass owner = findClass(className);
    if (!owner) return false;
    jfieldID id = fieldOf(owner, field, "Z");
    const bool value = id && gEnv->GetStaticBooleanField(owner, id) == JNI_TRUE;
    gEnv->DeleteLocalRef(owner);
    return value;
}

void setFlag(const char* className, const char* field, bool value) {
    jclass owner = findClass(className);
    if (!owner) return;
    jfieldID id = fieldOf(owner, field, "Z");
    if (id) gEnv->SetStaticBooleanField(owner, id, value ? JNI_TRUE : JNI_FALSE);
    gEnv->DeleteLocalRef(owner);
}

int number(const char* className, const char* field) {
    jclass owner = findClass(className);
    // A field that really holds -1 looks the same as a failed lookup, except that the lookup also
    // records a test failure.
    if (!owner) return -1;
    jfieldID id = fieldOf(owner, field, "I");
    const int value = id ? gEnv->GetStaticIntField(owner, id) : -1;
    gEnv->DeleteLocalRef(owner);
    return value;
}

}  // namespace jni_test
