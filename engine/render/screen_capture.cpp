/*
 * Draws the running scene once more and writes that frame to a PNG, then posts the outcome to the
 * main thread's queue. An SDL frame target already in use is drawn into and read back; otherwise a
 * temporary headless one stands in for the draw. Failures end in the same log line and callback.
 */
#include "engine/render/screen_capture.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/render/sdl_frame_target.h"
#include "engine/scene/director.h"
#include "engine/services/file_utils.h"

namespace engine {

namespace {

bool captureInto(const std::string& path) {
    Director* director = Director::getInstance();
    if (!director->getRunningScene()) return false;
    FrameTarget* current = director->getFrameTarget();
    if (auto* target = dynamic_cast<SdlFrameTarget*>(current)) {
        // A windowed target reads its pixels back before presenting only while this is on, so it
        // must surround the draw.
        target->setKeepFrames(true);
        const bool drawn = director->drawScene();
        target->setKeepFrames(false);
        return drawn && target->captureToPng(path);
    }
    // Drawing is off (or goes elsewhere): draw once offscreen.
    const Size size = director->getVisibleSize();
    auto offscreen = SdlFrameTarget::createHeadless(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!offscreen) return false;
    director->setFrameTarget(offscreen.get());
    const bool drawn = director->drawScene();
    // Put back even when drawing failed, because the offscreen target is destroyed on return.
    director->setFrameTarget(current);
    return drawn && offscreen->captureToPng(path);
}

}  // namespace

void captureScreen(const CaptureCallback& done, const std::string& fileName) {
    const bool absolute = !fileName.empty() && fileName.front() == '/';
    const std::string path = absolute ? fileName : FileUtils::instance().getWritablePath() + fileName;
    // An empty name fails before anything is drawn; the callback then gets the writable folder as
    // its path.
    const bool ok = !fileName.empty() && captureInto(path);
    if (!ok) logTagged("render", "screen capture failed: " + path);
    if (!done) return;
    MainThreadQueue::instance().post([done, ok, path] { done(ok, path); });
}

}  // namespace engine
