#pragma once

// Every test starts with a fresh JNI bridge installed and the stand-in Java
// classes at their initial state, and ends with no Java exception pending.

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/platform_bridge.h"
#include "platform/android/jni_platform_bridge.h"
#include "tests/platform/android/java_side.h"

class JniBridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(jni_test::vm(), nullptr);
        jni_test::resetJavaSide();
        bridge = std::make_shared<android_host::JniPlatformBridge>(jni_test::vm());
        engine::PlatformBridge::install(bridge);
    }
    void TearDown() override {
        EXPECT_FALSE(jni_test::env()->ExceptionCheck());
        engine::PlatformBridge::install(nullptr);
        bridge.reset();
    }
    std::shared_ptr<android_host::JniPlatformBridge> bridge;
};
