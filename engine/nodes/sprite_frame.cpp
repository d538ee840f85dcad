/*
 * Creates immutable frames that keep their texture alive for as long as they exist.
 */
#include "engine/nodes/sprite_frame.h"

#include "engine/render/texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels) {
    // An untrimmed frame has no offset and is its own original, so a sprite showing it computes a
    // zero frame offset.
    return create(texture, rectInPixels, Vec2::zero(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rectInPixels, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    texture->retain();
    frame->rect_ = rectInPixels;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

}  // namespace engine
