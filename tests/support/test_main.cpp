// The main of every test program: GoogleTest's, with the autorelease pool
// drained after each test as the frame loop drains it after each frame, so
// what a test made with a create is freed by the end of that test and a
// leak check reports only real leaks.

#include <gtest/gtest.h>

#include "engine/base/ref.h"

namespace {

class DrainAutoreleasePool : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::instance().clear(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainAutoreleasePool);
    return RUN_ALL_TESTS();
}
