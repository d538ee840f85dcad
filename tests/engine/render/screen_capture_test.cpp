/*
 * Captures a scene of two plain colours to a file and checks the result, the path and the pixels.
 * The fixture gives the director a red layer over the upper half of a blue one and points the
 * writable folder at a temporary one. capture() stores what the callback reports, and
 * expectPicture() then loads the file from that stored path, so it has to come second. The
 * director and the file utilities are shared by the whole process, so TearDown puts them back.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/main_thread_queue.h"
#include "engine/nodes/layer_color.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/services/file_utils.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using test_support::colorNear;

class ScreenCaptureTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        previousWritable_ = engine::FileUtils::instance().getWritablePath();
        engine::FileUtils::instance().setWritablePath(tempDir());
        director()->reset();
        director()->setVisibleSize(engine::Size(320, 240));
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* top = engine::LayerColor::create(Color4B(255, 0, 0, 255), 320, 120);
        // World y points up, so this covers the upper half; it is added after the blue layer to be
        // drawn over it.
        top->setPosition(0, 120);
        scene->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255)));
        scene->addChild(top);
        director()->runWithScene(scene);
    }
    void TearDown() override {
        // The director must let go of the target before the base fixture is torn down.
        director()->setFrameTarget(nullptr);
        director()->reset();
        engine::FileUtils::instance().setWritablePath(previousWritable_);
        RenderFixture::TearDown();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Captures, then runs the frame loop once for the callback.
    void capture(const std::string& name) {
        calls_ = 0;
        engine::captureScreen(
            [this](bool ok, const std::string& path) {
                ++calls_;
                ok_ = ok;
                path_ = path;
            },
            name);
        EXPECT_EQ(calls_, 0) << "the callback waits for the frame loop";
        engine::MainThreadQueue::instance().drain();
        // Catches a lost callback as well as a doubled one; ok_ alone could still hold its
        // starting value.
        EXPECT_EQ(calls_, 1);
    }
    void expectPicture() {
        engine::Image shot;
        ASSERT_TRUE(shot.initWithFile(path_));
        EXPECT_EQ(shot.width(), 320);
        // Image rows count from the top, so row 10 is red and row 200 blue; an upside-down capture
        // would swap them.
        EXPECT_PRED3(colorNear, shot.pixelAt(10, 10), Color4B(255, 0, 0, 255), 0);
        EXPECT_PRED3(colorNear, shot.pixelAt(10, 200), Color4B(0, 0, 255, 255), 0);
    }

    std::string previousWritable_;
    int calls_ = 0;
    bool ok_ = false;
    std::string path_;
};

TEST_F(ScreenCaptureTest, CapturesIntoTheWritableFolderWithDrawingOff) {
    capture("screenshot0.png");
    EXPECT_TRUE(ok_);
    EXPECT_EQ(path_, tempDir() + "screenshot0.png");
    expectPicture();
}

TEST_F(ScreenCaptureTest, CapturesThroughTheFrameTargetInUse) {
    director()->setFrameTarget(&target());
    // A full path here, where the test above gives a bare name that is placed in the writable
    // folder.
    capture(tempDir() + "shot.png");
    EXPECT_TRUE(ok_);
    expectPicture();
}

TEST_F(ScreenCaptureTest, FailureIsReportedToo) {
    director()->reset();  // no scene
    capture("nothing.png");
    EXPECT_FALSE(ok_);
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(tempDir() + "nothing.png"));
}

}  // namespace
