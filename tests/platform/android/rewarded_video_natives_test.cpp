/*
 * Checks the path by which the Java advert class reports the end of a video to native code. The
 * test binds the native methods, a Java thread calls them, and the outcome is read from the
 * gateway's watched flag. Reading that flag also clears it, so a test gets one look at each
 * result.
 */
#include <gtest/gtest.h>

#include "engine/services/platform_bridge.h"
#include "gateways/velbrook_gateway.h"
#include "lib/application.h"
#include "platform/android/jni_host.h"
#include "platform/android/rewarded_video_natives.h"
#include "tests/platform/android/java_side.h"

namespace {

using jni_test::kAdvert;

class RewardedVideoNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a VM the steps below would go through a null environment, so the test stops
        // here.
        ASSERT_NE(jni_test::vm(), nullptr);
        gateway = VelbrookGateway::gateway();  // registers the game's handlers
        // The read is made for its side effect: it drops a result that an earlier test may have
        // left in the gateway.
        gateway->rewardedVideo_isUserSuccessfullyWatchedVideo();
    }
    void TearDown() override {
        EXPECT_FALSE(jni_test::env()->ExceptionCheck());
        engine::PlatformBridge::install(nullptr);
    }
    // The advert class reports from a Java thread it starts, and waits for it.
    void reportFromJavaThread(bool completed) {
        JNIEnv* env = jni_test::env();
        jclass advert = env->FindClass(kAdvert);
        ASSERT_NE(advert, nullptr);
        jmethodID report = env->GetStaticMethodID(advert, "reportFromThread", "(Z)V");
        ASSERT_NE(report, nullptr);
        env->CallStaticVoidMethod(advert, report, completed ? JNI_TRUE : JNI_FALSE);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(advert);
        EXPECT_TRUE(jni_test::flag(kAdvert, "reportedOffCaller"));
        EXPECT_EQ(jni_test::text(kAdvert, "reportError"), std::nullopt);
    }
    VelbrookGateway* gateway = nullptr;
};

TEST_F(RewardedVideoNativesTest, CompletionFromAJavaThreadSetsTheWatchedFlag) {
    // The natives must be bound first, or the Java side's call to them would fail with an
    // UnsatisfiedLinkError.
    ASSERT_TRUE(android_host::registerNativeMethods(jni_test::env()));
    reportFromJavaThread(true);
    EXPECT_TRUE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
    // The second read is false because the first one used the result up, so one video cannot be
    // rewarded twice.
    EXPECT_FALSE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
}

TEST_F(RewardedVideoNativesTest, FailureClearsTheWatchedFlag) {
    ASSERT_TRUE(android_host::registerNativeMethods(jni_test::env()));
    reportFromJavaThread(true);
    // The watched flag is not read between the two reports, so only the failure can have cleared
    // it.
    reportFromJavaThread(false);
    EXPECT_FALSE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
}

TEST_F(RewardedVideoNativesTest, HostSetUpBindsTheNativesAndInstallsTheBridge) {
    EXPECT_EQ(android_host::setUpJniHost(jni_test::vm()), JNI_VERSION_1_6);
    ASSERT_NE(engine::PlatformBridge::current(), nullptr);
    // Resetting after the set-up keeps the expected bundle id independent of fields changed by
    // earlier tests.
    jni_test::resetJavaSide();
    EXPECT_EQ(morvane::Application::shared()->getApplicationBundleId(), "app.tessarine.test");
    reportFromJavaThread(true);
    EXPECT_TRUE(gateway->rewardedVideo_isUserSuccessfullyWatchedVideo());
}

}  // namespace
