#include <gtest/gtest.h>

#include "tests/platform/android/java_side.h"

// One JVM for the whole program: JNI cannot create another after the first
// is destroyed, so it lives in a global environment rather than a fixture.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new jni_test::JvmEnvironment);
    return RUN_ALL_TESTS();
}
