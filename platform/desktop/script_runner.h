#pragma once

// Plays an automation script against the running game, a few steps between
// frames: everything up to the next wait (or the next frame of a drag) runs,
// then the host draws a frame.

#include <deque>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"
#include "platform/desktop/automation_script.h"

namespace engine {
class Node;
}

namespace desktop {

// What the runner asks of the host. Points are screen pixels from the top-left.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void touchBegan(const engine::Vec2& screen, engine::TouchButton button) = 0;
    virtual void touchMoved(const engine::Vec2& screen) = 0;
    virtual void touchEnded(const engine::Vec2& screen) = 0;
    virtual bool screenshot(const std::string& file) = 0;
    virtual bool dump(const std::string& file) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // The phone's back key.
    virtual void keyBack() = 0;
    virtual bool openPuzzle(const std::string& list, int idx) = 0;
    virtual void scroll(const engine::Vec2& screen, float steps) = 0;
    virtual void keyPressed(int key, unsigned modifiers) = 0;
    // The window (or the headless frame) takes a new size in pixels.
    virtual void resize(int width, int height) = 0;
    virtual const engine::Node* runningScene() const = 0;
    virtual float screenHeight() const = 0;
};

class ScriptRunner {
public:
    enum class Status { Running, Finished, Quit, Failed };

    ScriptRunner(std::vector<ScriptStep> steps, std::string fileName);

    // Runs the steps due before the next frame, which lasts `frameDt`.
    Status beforeFrame(ScriptHost& host, float frameDt);
    const std::string& error() const { return error_; }

private:
    struct MicroStep {
        enum Kind { Began, Moved, Ended, Frame } kind;
        engine::Vec2 point;
        engine::TouchButton button = engine::TouchButton::Primary;
    };

    Status fail(const ScriptStep& step, const std::string& message);
    // Expands a step into touches and frames, or runs it at once.
    Status start(ScriptHost& host, const ScriptStep& step);

    std::vector<ScriptStep> steps_;
    std::string fileName_;
    size_t next_ = 0;
    double waitLeft_ = 0.0;  // double: a long wait must still count down by whole frames
    std::deque<MicroStep> pending_;
    std::string error_;
};

// The screen point (from the top-left) at the centre of the first visible node
// in draw order that has the tag, or shows the image; false when there is none.
bool findNodeCentreByTag(const engine::Node& root, int tag, float screenHeight, engine::Vec2& out);
bool findNodeCentreByImage(const engine::Node& root, const std::string& image, float screenHeight,
                           engine::Vec2& out);

}  // namespace desktop
