#include "engine/nodes/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/animation.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new Animate();
    animate->animation_ = animation;
    animation->retain();
    return autoreleasedOrNull(animate, animate->initWithDuration(animation->getDuration()));
}

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    currentIndex_ = -1;
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    if (sprite_ && animation_->getRestoreOriginalFrame() && sprite_->getSpriteFrame()) {
        originalFrame_ = sprite_->getSpriteFrame();
        originalFrame_->retain();
    }
}

void Animate::stop() {
    if (sprite_ && originalFrame_ && animation_->getRestoreOriginalFrame()) {
        sprite_->setSpriteFrame(originalFrame_);
    }
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    sprite_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    const double units = static_cast<double>(frames.size()) * std::max(1u, animation_->getLoops());
    // The last frame holds at the end; every other step shows the frame
    // whose slot the time falls in.
    // (The small margin keeps a frame boundary reached by summed float frame
    // times from landing a hair short.)
    const double slot = std::floor(std::clamp(static_cast<double>(t), 0.0, 1.0) * units + 1e-4);
    const double last = units - 1.0;
    const auto index = static_cast<int>(static_cast<uint64_t>(std::min(slot, last)) % frames.size());
    if (index == currentIndex_) return;
    currentIndex_ = index;
    sprite_->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
