/*
 * Drives the JNI bridge against a real JVM and checks what comes back through both the bridge and
 * the Java classes' static fields. Those fields are read by separate JNI code, so a conversion
 * error in the bridge cannot hide itself. The tests cover signature parsing, calls that cannot be
 * made, text conversion, thread attachment and class lookups shared between threads. A text call
 * answers nullopt when it could not be made, and a void call answers false.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/jni_env_scope.h"
#include "platform/android/jni_signature.h"
#include "tests/platform/android/bridge_fixture.h"

namespace {

using jni_test::kApplication;
using jni_test::kDevice;
using jni_test::text;

constexpr const char* kToString = "()Ljava/lang/String;";
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";
constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";

// Arrays, primitives, other object types and trailing characters are all refused. "()V" is valid
// with no parameters and no text result, while "()" lacks a result and is not.
TEST(TextSignatureTest, AcceptsOnlyStringParametersAndStringOrVoidResults) {
    struct Case {
        const char* signature;
        bool valid;
        size_t parameters;
        bool returnsText;
    } cases[] = {
        {"()Ljava/lang/String;", true, 0, true},
        {"(Ljava/lang/String;)V", true, 1, false},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", true, 3, true},
        {"()V", true, 0, false},
        {"", false, 0, false},
        {"()", false, 0, false},
        {"(I)V", false, 0, false},
        {"(Ljava/lang/String;)I", false, 0, false},
        {"(Ljava/lang/String)V", false, 0, false},
        {"([Ljava/lang/String;)V", false, 0, false},
        {"()Ljava/lang/Object;", false, 0, false},
        {"()VV", false, 0, false},
        {"Ljava/lang/String;", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        const auto parsed = android_host::parseTextSignature(c.signature);
        ASSERT_EQ(parsed.has_value(), c.valid);
        // Refused signatures have nothing further to compare, and reading through the empty
        // optional would be undefined.
        if (!parsed) continue;
        EXPECT_EQ(parsed->parameterCount, c.parameters);
        EXPECT_EQ(parsed->returnsText, c.returnsText);
    }
}

using JniPlatformBridgeTest = JniBridgeFixture;

// Each case must fail in its own call and leave the thread usable, because most JNI functions may
// not be called while an exception is pending. The signature must also fit the kind of call: a
// text method called as void fails just like a missing one.
TEST_F(JniPlatformBridgeTest, UnreachableCallsLeaveNoExceptionPending) {
    struct Case {
        const char* what;
        const char* className;
        const char* method;
        const char* signature;
        std::vector<std::string> args;
        bool wantsText;
    } cases[] = {
        {"missing class", "com/morvane/Nowhere/Gateway", "execute", kToString, {}, true},
        {"missing class, void", "com/morvane/Nowhere/Gateway", "openURL", kStringToVoid, {"a"}, false},
        {"dotted class name", "com.morvane.MorvaneLibrary.Application", "getApplicationVersion", kToString, {},
         true},
        {"missing method", kApplication, "getApplicationName", kToString, {}, true},
        {"missing method, void", kApplication, "closeURL", kStringToVoid, {"a"}, false},
        {"wrong return type", kApplication, "openURL", kStringToString, {"a"}, true},
        {"wrong parameters", kApplication, "getApplicationVersion", kStringToString, {"a"}, true},
        {"instance method", kApplication, "instanceText", kToString, {}, true},
        {"non-text signature", kApplication, "count", "(Ljava/lang/String;)I", {"a"}, true},
        {"void call of a text method", kApplication, "getApplicationVersion", "()Ljava/lang/String;", {}, false},
        {"text call of a void method", kApplication, "openURL", kStringToVoid, {"a"}, true},
        {"too few arguments", kApplication, "openURL", kStringToVoid, {}, false},
        {"too many arguments", kApplication, "openURL", kStringToVoid, {"a", "b"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag picks the bridge entry point, not the signature, which lets a case pair a void
        // signature with a text call.
        if (c.wantsText) {
            EXPECT_EQ(bridge->callStaticString(c.className, c.method, c.signature, c.args), std::nullopt);
        } else {
            EXPECT_FALSE(bridge->callStaticVoid(c.className, c.method, c.signature, c.args));
        }
        EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    }
    // No case may get as far as running Java code. The counter and the URL field would show a call
    // that was reported as failed but had still been carried out.
    EXPECT_EQ(jni_test::number(kApplication, "calls"), 0);
    EXPECT_EQ(text(kApplication, "openedUrl"), std::nullopt);
    // The bridge still works after all of that.
    EXPECT_EQ(bridge->callStaticString(kApplication, "getApplicationVersion", kToString, {}), "3.1.4");
}

// A Java exception must be cleared and turned into the unreachable answer without marking the
// method as bad. The same two methods therefore have to work again once the flag is lowered.
TEST_F(JniPlatformBridgeTest, ThrowingMethodIsUnreachableForThatCallOnly) {
    jni_test::setFlag(kApplication, "failing", true);
    EXPECT_EQ(bridge->callStaticString(kApplication, "getApplicationVersion", kToString, {}), std::nullopt);
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    EXPECT_FALSE(bridge->callStaticVoid(kApplication, "openURL", kStringToVoid, {"https://a"}));
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    jni_test::setFlag(kApplication, "failing", false);
    EXPECT_EQ(bridge->callStaticString(kApplication, "getApplicationVersion", kToString, {}), "3.1.4");
    EXPECT_TRUE(bridge->callStaticVoid(kApplication, "openURL", kStringToVoid, {"https://a"}));
    EXPECT_EQ(text(kApplication, "openedUrl"), u"https://a");
}

// Callers can tell the two apart: an empty text means that Java answered null, nullopt means that
// the call did not happen.
TEST_F(JniPlatformBridgeTest, NullAnswerIsAnEmptyTextNotUnreachable) {
    EXPECT_EQ(bridge->callStaticString(kDevice, "getDeviceAttrByKey", kStringToString, {"Unknown"}), "");
}

// The puzzle piece U+1F9E9 is the pair D83E DDE9 in UTF-16 and the four bytes F0 9F A7 A9 in
// standard UTF-8. Both directions are checked, Java to native through the version and native to
// Java through the message.
TEST_F(JniPlatformBridgeTest, TextsOutsideTheBasicPlaneSurviveBothWays) {
    // Modified UTF-8 would turn the puzzle piece into two three-byte halves.
    jni_test::setText(kApplication, "version", u"Версия 2 \U0001F9E9");
    EXPECT_EQ(bridge->callStaticString(kApplication, "getApplicationVersion", kToString, {}),
              "Версия 2 \xF0\x9F\xA7\xA9");
    EXPECT_TRUE(bridge->callStaticVoid(kApplication, "showMessage", kStringToVoid, {"Пазл \xF0\x9F\xA7\xA9 готов"}));
    EXPECT_EQ(text(kApplication, "message"), u"Пазл \U0001F9E9 готов");
    // Embedded NUL passes as a character, not as the end of the text.
    EXPECT_TRUE(bridge->callStaticVoid(kApplication, "showMessage", kStringToVoid, {std::string("a\0b", 3)}));
    // The explicit length of 3 matters, since a string built from the bare literal would stop at
    // the NUL and hold only "a".
    EXPECT_EQ(text(kApplication, "message"), std::u16string(u"a\0b", 3));
}

// FF can never occur in UTF-8, and C3 opens a two-byte sequence that the text ends before
// completing. Each gives one U+FFFD, and the valid "ok" in front is kept.
TEST_F(JniPlatformBridgeTest, MalformedUtf8BecomesReplacementCharacters) {
    EXPECT_TRUE(bridge->callStaticVoid(kApplication, "showMessage", kStringToVoid, {"ok\xFF\xC3"}));
    EXPECT_EQ(text(kApplication, "message"), u"ok\uFFFD\uFFFD");
}

// GetEnv only asks about the current thread and does not attach it, so the check leaves the state
// it measures unchanged.
bool attachedToJvm() {
    void* env = nullptr;
    return jni_test::vm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
}

TEST_F(JniPlatformBridgeTest, NativeThreadIsAttachedForTheCallAndDetachedAfter) {
    jni_test::setText(kDevice, "deviceId", u"from-worker");
    // Both flags start with the value that would fail the test, so a worker that never sets them
    // cannot pass.
    bool attachedBefore = true, attachedAfter = true;
    std::optional<std::string> answer;
    std::thread worker([&] {
        attachedBefore = attachedToJvm();
        answer = bridge->callStaticString(kDevice, "getDeviceAttrByKey", kStringToString, {"DeviceId"});
        attachedAfter = attachedToJvm();
    });
    worker.join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_EQ(answer, "from-worker");
    EXPECT_FALSE(attachedAfter);
    const std::optional<std::u16string> javaThread = text(kDevice, "lastThread");
    ASSERT_TRUE(javaThread.has_value());
    // The thread name recorded in Java shows that the call ran on the worker and was not handed
    // over to the main thread.
    EXPECT_NE(*javaThread, u"main");
}

// Only the code that attached a thread may detach it. If the bridge detached a thread it found
// attached, the owner's JNIEnv would become invalid while still in use.
TEST_F(JniPlatformBridgeTest, ThreadAttachedByItsOwnerStaysAttached) {
    bool attachedAfter = false, attachedHere = true;
    std::optional<std::string> answer;
    std::thread worker([&] {
        void* env = nullptr;
        ASSERT_EQ(jni_test::vm()->AttachCurrentThread(&env, nullptr), JNI_OK);
        {
            android_host::JniEnvScope scope(jni_test::vm());
            attachedHere = scope.attachedHere();
        }
        answer = bridge->callStaticString(kApplication, "getApplicationBundleId", kToString, {});
        attachedAfter = attachedToJvm();
        // The test attached this thread itself and must detach it before the thread ends.
        jni_test::vm()->DetachCurrentThread();
    });
    worker.join();
    EXPECT_FALSE(attachedHere);
    EXPECT_EQ(answer, "app.tessarine.test");
    EXPECT_TRUE(attachedAfter);
}

TEST_F(JniPlatformBridgeTest, PreloadedClassesServeLaterCalls) {
    // The result counts the classes found. The unknown one in the middle is skipped without
    // stopping the rest, which gives 2 out of 3.
    EXPECT_EQ(bridge->preloadClasses(jni_test::env(), {kApplication, "com/morvane/Nowhere/Gateway", kDevice}), 2u);
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    // A class that is already loaded counts again, so repeating the preload does no harm.
    EXPECT_EQ(bridge->preloadClasses(jni_test::env(), {kApplication}), 1u);
    std::optional<std::string> answer;
    // FindClass on a natively attached thread uses the system class loader, which in an Android
    // app does not see the app's classes. Lookups made beforehand on a Java thread avoid that.
    std::thread worker([&] { answer = bridge->callStaticString(kApplication, "getApplicationVersion", kToString, {}); });
    worker.join();
    EXPECT_EQ(answer, "3.1.4");
}

TEST_F(JniPlatformBridgeTest, ConcurrentThreadsShareTheCachedLookups) {
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 50;
    // Each worker writes only its own element, and the totals are read after all joins, so no lock
    // is needed.
    std::vector<int> answered(kThreads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                if (bridge->callStaticString(kApplication, "getApplicationBundleId", kToString, {}) ==
                    "app.tessarine.test")
                    ++answered[t];
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(answered[t], kCallsEach);
}

}  // namespace
