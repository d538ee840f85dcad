/*
 * Only the stop that raises the count from 0 and the start that brings it back to 0 reach the
 * director.
 */
#include "app/director_manager.h"

#include "engine/scene/director.h"

DirectorManager* DirectorManager::manager() {
    static DirectorManager* instance = new DirectorManager();
    return instance;
}

void DirectorManager::stopAnimation() {
    if (stopCount_ == 0) engine::Director::getInstance()->stopAnimation();
    ++stopCount_;
}

void DirectorManager::startAnimation(bool force) {
    // Ignoring an unmatched start keeps the count from going negative.
    if (stopCount_ == 0) return;
    stopCount_ = force ? 0 : stopCount_ - 1;
    if (stopCount_ == 0) engine::Director::getInstance()->startAnimation();
}
