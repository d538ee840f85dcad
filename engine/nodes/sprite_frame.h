#pragma once

// A rectangle of a texture that a sprite can show: one picture of an atlas,
// or a step of a frame animation. Rectangles are in texture pixels from the
// top-left. A frame cut from a trimmed picture knows the picture's original
// size and where its centre sits relative to the original's centre (y-up),
// so the sprite keeps the original's size and the picture its place.

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels);
    static SpriteFrame* create(Texture* texture, const Rect& rectInPixels, const Vec2& offset,
                               const Size& originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    Texture* texture_ = nullptr;  // retained
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
