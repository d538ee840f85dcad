#pragma once

// Plays a frame animation on a sprite: the frame shown is the one the
// elapsed time falls in, so a slow frame loop skips frames rather than
// running late. Targets that are not sprites are left alone.

#include "engine/actions/action.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The index into the animation's frames last shown; -1 before the first.
    int getCurrentFrameIndex() const { return currentIndex_; }

private:
    Animate() = default;

    Animation* animation_ = nullptr;      // retained
    Sprite* sprite_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;  // retained while running
    int currentIndex_ = -1;
};

}  // namespace engine
