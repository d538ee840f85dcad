#pragma once

// The test's own view of the JVM: the one VM of the process (JNI allows no
// second one) and direct access to the static fields of the stand-in Java
// classes, through plain JNI and UTF-16, independent of the bridge's own
// conversions.

#include <jni.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace jni_test {

inline constexpr const char* kApplication = "com/morvane/MorvaneLibrary/Application";
inline constexpr const char* kDevice = "com/morvane/MorvaneLibrary/Device";
inline constexpr const char* kGameCenter = "com/morvane/GameCenter/Gateway";
inline constexpr const char* kVelbrook = "com/morvane/Velbrook/Gateway";
inline constexpr const char* kAdvert = "com/morvane/Velbrook/AdRewardedVideo";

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
