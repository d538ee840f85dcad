/*
 * Builds a frame animation that holds one reference per list entry, taken when a frame is added
 * and given back in the destructor.
 */
#include "engine/nodes/animation.h"

#include "engine/nodes/sprite_frame.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

// Eight frames of 0.1 s in 2 loops last 1.6 s; no frames or zero loops give 0.
float Animation::getDuration() const {
    return static_cast<float>(static_cast<double>(frames_.size()) * delayPerUnit_ * loops_);
}

}  // namespace engine
