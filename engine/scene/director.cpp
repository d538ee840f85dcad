#include "engine/scene/director.h"

#include <algorithm>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/ref.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/render_context.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

bool contains(const std::vector<Scene*>& scenes, const Scene* scene) {
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// Objects autoreleased while the pool drains go to the next round; a few
// rounds empty it (a bound, in case something keeps autoreleasing).
void drainPoolCompletely() {
    for (int round = 0; round < 16 && AutoreleasePool::instance().size() > 0; ++round) {
        AutoreleasePool::instance().clear();
    }
}

}  // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit reach it from their
    // destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        logTagged("director", "runWithScene: null scene ignored");
        return;
    }
    if (!stack_.empty() || runningScene_ != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    stack_.push_back(scene);
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        logTagged("director", "replaceScene: null scene ignored");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (contains(stack_, scene)) {
        logTagged("director", "replaceScene: the scene is already on the stack");
        return;
    }
    discard(stack_.back());
    scene->retain();
    stack_.push_back(scene);
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        logTagged("director", "pushScene: null scene ignored");
        return;
    }
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (contains(stack_, scene)) {
        logTagged("director", "pushScene: the scene is already on the stack");
        return;
    }
    scene->retain();
    stack_.push_back(scene);
}

void Director::popScene() {
    if (stack_.empty()) return;
    if (stack_.size() == 1) {
        logTagged("director", "popScene: the last scene was popped; ending");
        end();
        return;
    }
    discard(stack_.back());
}

void Director::popToRootScene() {
    while (stack_.size() > 1) discard(stack_.back());
}

void Director::replaceSceneAt(std::size_t index, Scene* scene) {
    if (scene == nullptr || index >= stack_.size() || contains(stack_, scene)) {
        logTagged("director", "replaceSceneAt: no such place, or the scene is already on the stack");
        return;
    }
    if (index + 1 == stack_.size()) {
        replaceScene(scene);
        return;
    }
    // The stack's reference moves to the discard list, as for a pop.
    discarded_.push_back(stack_[index]);
    scene->retain();
    stack_[index] = scene;
}

void Director::discard(Scene* scene) {
    // The stack's reference moves to the discard list, which keeps the
    // scene until its exit and cleanup have run in the frame loop.
    stack_.pop_back();
    discarded_.push_back(scene);
}

Scene* Director::getNextScene() const { return stack_.empty() ? nullptr : stack_.back(); }

bool Director::hasPendingSceneChange() const { return getNextScene() != runningScene_ || !discarded_.empty(); }

void Director::applyPendingSceneChange() {
    if (applying_ || !hasPendingSceneChange()) return;
    applying_ = true;
    Scene* outgoing = runningScene_;
    Scene* incoming = getNextScene();
    if (outgoing != nullptr && outgoing != incoming) {
        outgoing->onExit();
        // Covered by a push it waits, paused, for its turn to come back.
        if (!contains(stack_, outgoing)) outgoing->cleanup();
    }
    std::vector<Scene*> gone;
    gone.swap(discarded_);
    for (Scene* s : gone) {
        if (s != outgoing && !contains(stack_, s)) s->cleanup();
    }
    runningScene_ = incoming;
    if (incoming != nullptr && incoming != outgoing) {
        incoming->retain();
        incoming->onEnter();
    }
    if (outgoing != nullptr && outgoing != incoming) outgoing->release();
    for (Scene* s : gone) s->release();
    applying_ = false;
}

bool Director::dispatchKeyBack() {
    if (runningScene_ == nullptr) return false;
    // The shown scene already answered a key (or a touch) and is on its way
    // out: a second press before the change would act on it twice, popping
    // the screen below it too.
    if (hasPendingSceneChange()) return true;
    std::vector<Node*> nodes;
    runningScene_->collectInDrawOrder(nodes);
    // A handler may change the scene: hold what is being asked.
    std::vector<RefPtr<Node>> held(nodes.begin(), nodes.end());
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        auto* layer = dynamic_cast<Layer*>(it->get());
        if (layer != nullptr && layer->isRunning() && layer->onKeyBack()) return true;
    }
    return false;
}

void Director::mainLoop(float dt) {
    MainThreadQueue::instance().drain();
    if (animating_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
        applyPendingSceneChange();
        drawScene();
        ++totalFrames_;
    }
    AutoreleasePool::instance().clear();
}

bool Director::drawScene() {
    if (frameTarget_ == nullptr) return false;
    RenderContext& context = frameTarget_->beginFrame(clearColor_);
    if (runningScene_ != nullptr) runningScene_->visit(context, AffineTransform::identity(), 255);
    frameTarget_->endFrame();
    return true;
}

void Director::setAnimationInterval(float seconds) {
    if (!(seconds > 0.0f)) {
        logTagged("director", "setAnimationInterval: the interval must be positive");
        return;
    }
    animationInterval_ = seconds;
}

void Director::reset() {
    eventDispatcher_->removeAllEventListeners();
    Scene* running = runningScene_;
    runningScene_ = nullptr;
    std::vector<Scene*> stack;
    stack.swap(stack_);
    std::vector<Scene*> gone;
    gone.swap(discarded_);
    if (running != nullptr) {
        running->onExit();
        running->cleanup();
    }
    for (Scene* s : stack) {
        if (s != running) s->cleanup();
    }
    for (Scene* s : gone) {
        if (s != running) s->cleanup();
    }
    if (running != nullptr) running->release();
    for (Scene* s : stack) s->release();
    for (Scene* s : gone) s->release();

    MainThreadQueue::instance().clear();
    drainPoolCompletely();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    drainPoolCompletely();

    frameTarget_ = nullptr;
    clearColor_ = Color4B{0, 0, 0, 255};
    animationInterval_ = 1.0f / 60.0f;
    totalFrames_ = 0;
    animating_ = true;
    ending_ = false;
}

}  // namespace engine
