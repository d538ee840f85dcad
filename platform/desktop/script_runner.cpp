/*
 * Plays a list of script steps against a host, one call before each frame. A step either acts on
 * the host at once or queues small touch actions, some of them separated by frame markers that end
 * the current call. Control returns to the frame loop at a marker, during a wait, or when the
 * script finishes, quits or fails. The position in the list, the queue and the remaining wait
 * carry over between calls. Nodes to tap are found by walking the visible scene tree.
 */
#include "platform/desktop/script_runner.h"

#include <functional>

#include "engine/scene/node.h"

namespace desktop {
namespace {

// The image a node shows, as its inspector reports it.
class ImageProbe : public engine::NodeInspector {
public:
    // The key is compared as text, not by pointer. If a node reports several images, the last one
    // stays.
    void field(const char* key, const std::string& value) override {
        if (std::string(key) == "image") image = value;
    }
    void field(const char*, double) override {}
    void field(const char*, bool) override {}
    std::string image;
};

// Searches depth first, a parent before its children and siblings in order, and stops at the first
// match. A hidden node cuts off its whole subtree, so a child that is itself visible is not found
// under a hidden parent. Without a match, found is left as it was.
bool findVisible(const engine::Node& node, const std::function<bool(const engine::Node&)>& match,
                 const engine::Node*& found) {
    if (!node.isVisible()) return false;
    if (match(node)) {
        found = &node;
        return true;
    }
    for (const engine::Node* child : node.getChildren()) {
        if (findVisible(*child, match, found)) return true;
    }
    return false;
}

// Takes the middle of the content box through the node's transform, so position, scale and
// rotation count. The y is then flipped into screen rows: world y 300 on a screen 800 high gives
// 500. A null node leaves out unchanged.
bool centreOf(const engine::Node* node, float screenHeight, engine::Vec2& out) {
    if (node == nullptr) return false;
    const engine::Size& s = node->getContentSize();
    const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    out = engine::Vec2(world.x, screenHeight - world.y);
    return true;
}

}  // namespace

bool findNodeCentreByTag(const engine::Node& root, int tag, float screenHeight, engine::Vec2& out) {
    const engine::Node* found = nullptr;
    findVisible(root, [tag](const engine::Node& n) { return n.getTag() == tag; }, found);
    return centreOf(found, screenHeight, out);
}

bool findNodeCentreByImage(const engine::Node& root, const std::string& image, float screenHeight,
                           engine::Vec2& out) {
    const engine::Node* found = nullptr;
    findVisible(root,
                [&image](const engine::Node& n) {
                    // A fresh probe for each node keeps the image of one node from being credited
                    // to the next.
                    ImageProbe probe;
                    n.inspect(probe);
                    return probe.image == image;
                },
                found);
    return centreOf(found, screenHeight, out);
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, std::string fileName)
    : steps_(std::move(steps)), fileName_(std::move(fileName)) {}

// The stored message is never empty, and beforeFrame tests it first, so one failure stops the
// script for good.
ScriptRunner::Status ScriptRunner::fail(const ScriptStep& step, const std::string& message) {
    error_ = fileName_ + " line " + std::to_string(step.line) + ": " + message;
    return Status::Failed;
}

// Returns Running when a frame should be drawn before the next call. Several steps can run in a
// single call, as long as none of them waits or queues a frame marker.
ScriptRunner::Status ScriptRunner::beforeFrame(ScriptHost& host, float frameDt) {
    if (!error_.empty()) return Status::Failed;
    if (waitLeft_ > 0.0) {
        // Half a frame of slack keeps rounding error from adding a whole frame.
        waitLeft_ -= frameDt;
        // With frames of 1/60 s, a wait of 0.05 s lets three frames pass: one when it starts, then
        // two more as about 0.033 and 0.017 remain. On the next call the rest is near zero, below
        // half a frame, and the script goes on.
        if (waitLeft_ > frameDt * 0.5) return Status::Running;
        waitLeft_ = 0.0;
    }
    for (;;) {
        while (!pending_.empty()) {
            // The action is copied because pop_front destroys the original.
            const MicroStep micro = pending_.front();
            pending_.pop_front();
            switch (micro.kind) {
                case MicroStep::Began: host.touchBegan(micro.point, micro.button); break;
                case MicroStep::Moved: host.touchMoved(micro.point); break;
                case MicroStep::Ended: host.touchEnded(micro.point); break;
                // The marker is already removed, so the next call continues with the action behind
                // it.
                case MicroStep::Frame: return Status::Running;
            }
        }
        // Reached only with an empty queue, so the touches of the last step are delivered before
        // the script counts as finished.
        if (next_ >= steps_.size()) return Status::Finished;
        const ScriptStep& step = steps_[next_++];
        const Status status = start(host, step);
        if (status != Status::Running) return status;
        // Without this return the loop would start the next step in the same call and the wait
        // would have no effect there. A wait of zero seconds passes straight through.
        if (waitLeft_ > 0.0) return Status::Running;
    }
}

// Relies on each step carrying the numbers its operation reads: one for a wait, two for a point or
// a size, three for the wheel and four or five for a drag. Running means the step was accepted,
// not that its queued actions are done.
ScriptRunner::Status ScriptRunner::start(ScriptHost& host, const ScriptStep& step) {
    const auto point = [&step](size_t i) { return engine::Vec2(step.numbers[i], step.numbers[i + 1]); };
    switch (step.op) {
        case ScriptOp::Wait:
            // The first frame of the wait is the one about to run.
            waitLeft_ = step.numbers[0];
            break;
        case ScriptOp::Tap:
            // There is no frame marker between the two, so press and release reach the host before
            // the same frame.
            pending_.push_back({MicroStep::Began, point(0)});
            pending_.push_back({MicroStep::Ended, point(0)});
            break;
        case ScriptOp::Drag:
        case ScriptOp::RightDrag:
        case ScriptOp::MiddleDrag: {
            const engine::Vec2 from = point(0), to = point(2);
            // The optional fifth number is how many moves the drag makes, one per frame, with ten
            // as the default.
            const int steps = step.numbers.size() > 4 ? static_cast<int>(step.numbers[4]) : 10;
            const engine::TouchButton button = step.op == ScriptOp::RightDrag    ? engine::TouchButton::Secondary
                                               : step.op == ScriptOp::MiddleDrag ? engine::TouchButton::Middle
                                                                                 : engine::TouchButton::Primary;
            pending_.push_back({MicroStep::Began, from, button});
            for (int i = 1; i <= steps; ++i) {
                pending_.push_back({MicroStep::Frame, {}});
                // From (0,0) to (100,50) in 5 steps the moves go to (20,10), (40,20) and so on up
                // to (100,50). The cast to float matters: integer division would give 0 until the
                // last step.
                pending_.push_back({MicroStep::Moved, from + (to - from) * (static_cast<float>(i) / steps)});
            }
            // The release follows the last move with no frame between, at the exact end point.
            // With zero steps only the press and this release are queued.
            pending_.push_back({MicroStep::Ended, to});
            break;
        }
        case ScriptOp::Press: pending_.push_back({MicroStep::Began, point(0)}); break;
        case ScriptOp::Move: pending_.push_back({MicroStep::Moved, point(0)}); break;
        case ScriptOp::Release: pending_.push_back({MicroStep::Ended, point(0)}); break;
        case ScriptOp::TapNode:
        case ScriptOp::TapImage: {
            // The node is looked up when the step starts, after earlier queued actions have run,
            // so the tap goes to where it is now.
            const engine::Node* scene = host.runningScene();
            engine::Vec2 at;
            const bool found =
                scene != nullptr &&
                (step.op == ScriptOp::TapNode
                     ? findNodeCentreByTag(*scene, step.tag, host.screenHeight(), at)
                     : findNodeCentreByImage(*scene, step.text, host.screenHeight(), at));
            if (!found) {
                return fail(step, step.op == ScriptOp::TapNode
                                      ? "no visible node with tag " + std::to_string(step.tag)
                                      : "no visible node showing " + step.text);
            }
            pending_.push_back({MicroStep::Began, at});
            pending_.push_back({MicroStep::Ended, at});
            break;
        }
        case ScriptOp::Screenshot:
            if (!host.screenshot(step.text)) return fail(step, "cannot write screenshot " + step.text);
            break;
        case ScriptOp::Dump:
            if (!host.dump(step.text)) return fail(step, "cannot write dump " + step.text);
            break;
        case ScriptOp::Background: host.background(); break;
        case ScriptOp::Foreground: host.foreground(); break;
        case ScriptOp::Back: host.keyBack(); break;
        // Returned as it is by beforeFrame, so steps after this one do not run in that call.
        case ScriptOp::Quit: return Status::Quit;
        case ScriptOp::Wheel: host.scroll(point(0), step.numbers[2]); break;
        case ScriptOp::Key: host.keyPressed(step.tag, step.modifiers); break;
        case ScriptOp::Resize:
            host.resize(static_cast<int>(step.numbers[0]), static_cast<int>(step.numbers[1]));
            // The new layout is drawn before the next step looks at it.
            pending_.push_back({MicroStep::Frame, {}});
            break;
        case ScriptOp::OpenPuzzle:
            if (!host.openPuzzle(step.text, step.tag)) {
                return fail(step, "cannot open puzzle " + std::to_string(step.tag) + " of " + step.text);
            }
            break;
    }
    return Status::Running;
}

}  // namespace desktop
