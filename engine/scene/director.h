#pragma once

// The director runs the frame loop and keeps the stack of scenes. It never
// reads the wall clock: the host hands every frame its dt (see FrameClock).
//
// Scene changes asked for during a frame are recorded on the stack at once
// and applied in the frame loop, after actions and before drawing: the
// scene that leaves gets onExit (and cleanup unless it was only covered by a
// push) before the scene that arrives gets onEnter. The first scene
// (runWithScene) starts at once.
//
// While the animation is stopped (the app is in the background) mainLoop
// only delivers the work queued for the main thread and drains the
// autorelease pool: no time passes for timers and actions, no scene change
// is applied and nothing is drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scheduler.h"

namespace engine {

class FrameTarget;
class Scene;

class Director {
public:
    static Director* getInstance();

    // --- scenes -----------------------------------------------------------
    // Starts the first scene at once; with a scene already running it acts
    // as replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the top scene. Popping the last scene is a request to end.
    void popScene();
    // Pops every scene above the root.
    void popToRootScene();
    // Puts `scene` in the place of the stack's `index`th scene (0 the root):
    // the top one is replaced as by replaceScene; one covered by a push
    // leaves at the next frame loop, and the new one waits, not entered,
    // for its turn to come back. Out of range or already stacked: ignored.
    void replaceSceneAt(std::size_t index, Scene* scene);
    // The stack as it will be once pending changes are applied; root first.
    const std::vector<Scene*>& getSceneStack() const { return stack_; }

    // Offers the back key to the running layers of the running scene, the one
    // drawn last first, until one uses it. True when one did.
    bool dispatchKeyBack();
    // The scene being shown (entered); a change asked for this frame shows
    // from the next frame loop on.
    Scene* getRunningScene() const { return runningScene_; }
    // The scene that will run once pending changes are applied.
    Scene* getNextScene() const;
    std::size_t getSceneStackDepth() const { return stack_.size(); }
    bool hasPendingSceneChange() const;

    // --- frame loop -------------------------------------------------------
    // One frame: main-thread queue, timers, actions, pending scene change,
    // drawing (with a frame target), autorelease pool.
    void mainLoop(float dt);
    // Draws the running scene into the frame target; false without one.
    bool drawScene();
    unsigned getTotalFrames() const { return totalFrames_; }

    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimationRunning() const { return animating_; }

    // Asks the host to quit after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // --- screen -----------------------------------------------------------
    const Size& getVisibleSize() const { return visibleSize_; }
    void setVisibleSize(const Size& size) { visibleSize_ = size; }
    Vec2 getVisibleOrigin() const { return Vec2::zero(); }
    void setFrameTarget(FrameTarget* target) { frameTarget_ = target; }
    FrameTarget* getFrameTarget() const { return frameTarget_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const Color4B& getClearColor() const { return clearColor_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // Tears down every scene (exit and cleanup), every timer, action and
    // listener, drops work queued for the main thread, drains the
    // autorelease pool and restores the defaults; the frame target is
    // unset, the visible size kept. For tests and shutdown.
    void reset();

private:
    Director();
    ~Director() = delete;  // lives for the whole process

    void applyPendingSceneChange();
    void discard(Scene* scene);

    std::vector<Scene*> stack_;      // retained; the back is the top
    std::vector<Scene*> discarded_;  // retained until the change is applied
    Scene* runningScene_ = nullptr;  // retained while entered
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    FrameTarget* frameTarget_ = nullptr;
    Size visibleSize_{1280.0f, 800.0f};
    Color4B clearColor_{0, 0, 0, 255};
    float animationInterval_ = 1.0f / 60.0f;
    unsigned totalFrames_ = 0;
    bool animating_ = true;
    bool ending_ = false;
    bool applying_ = false;
};

}  // namespace engine
