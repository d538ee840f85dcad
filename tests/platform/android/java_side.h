#pragma once

// The test's own view of the JVM: the one VM of the process (JNI allows no
// second one) and direct access to the static fields of the stand-in Java
// classes, through plain JNI and UTF-16, independent of the bridge's own
// conversions.

#include <jni.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "lib/phone_side.h"

namespace jni_test {

// The game's names; the stand-in Java classes (tests/platform/android/java)
// carry them independently, so a drift fails these tests.
inline constexpr const char* kApplication = phone_side::kApplicationClass;
inline constexpr const char* kDevice = phone_side::kDeviceClass;
inline constexpr const char* kGameCenter = phone_side::kGameCenterClass;
inline constexpr const char* kVelbrook = phone_side::kVelbrookClass;
inline constexpr const char* kAdvert = phone_side::kRewardedVideoClass;

// Creates the VM in SetUp and destroys it in TearDown.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

JavaVM* vm();
// The main thread's environment.
JNIEnv* env();

// Puts every stand-in class back to its initial answers and records.
void resetJavaSide();

// nullopt for a null field.
std::optional<std::u16string> text(const char* className, const char* field);
void setText(const char* className, const char* field, const std::u16string& value);
bool flag(const char* className, const char* field);
void setFlag(const char* className, const char* field, bool value);
int number(const char* className, const char* field);

}  // namespace jni_test
