/*
 * Draws a textured rectangle as one quad. The factories funnel into setTexture(), setTextureRect()
 * or setSpriteFrame(), which keep rect_, frameOffset_ and the content size consistent with each
 * other. draw() then derives the corners and texture coordinates from those values on each call,
 * so flips and rectangle changes need no cached geometry. The texture and frame are held by manual
 * reference counts, changed through assignRetained().
 */
#include "engine/nodes/sprite.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/scene/render_context.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

template <class T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    // Retains the new value before releasing the old one, because the old object may hold the last
    // reference to the new one.
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

Sprite* finish(Sprite* sprite) {
    if (!sprite) return nullptr;
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    return finish(sprite);
}

Sprite* Sprite::create(const std::string& file) {
    // The texture cache has logged why when there is no picture.
    Texture* texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    Sprite* sprite = createWithTexture(texture);
    if (sprite) sprite->imageName_ = file;
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rectInPixels) {
    Sprite* sprite = create(file);
    if (sprite) sprite->setTextureRect(rectInPixels);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rectInPixels) {
    Sprite* sprite = createWithTexture(texture);
    // The rectangle has to come second, since setTexture() resets it to the whole texture.
    if (sprite) sprite->setTextureRect(rectInPixels);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        logTagged("sprite", "no sprite frame named " + name);
        return nullptr;
    }
    Sprite* sprite = createWithSpriteFrame(frame);
    if (sprite) sprite->imageName_ = name;
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Sprite::~Sprite() {
    // The cast is needed because a bare nullptr gives the template no pointer type to deduce T
    // from.
    assignRetained(texture_, static_cast<Texture*>(nullptr));
    assignRetained(frame_, static_cast<SpriteFrame*>(nullptr));
}

void Sprite::setTexture(Texture* texture) {
    assignRetained(texture_, texture);
    // A plain texture replaces any frame, so isFrameDisplayed() stops matching the old one.
    assignRetained(frame_, static_cast<SpriteFrame*>(nullptr));
    frameOffset_ = Vec2::zero();
    // A null texture leaves an empty rectangle and a zero content size, and draw() then does
    // nothing.
    rect_ = texture ? Rect(Vec2::zero(), texture->getContentSizeInPixels()) : Rect();
    setContentSize(rect_.size);
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    rect_ = rectInPixels;
    frameOffset_ = Vec2::zero();
    setContentSize(rect_.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame->retain();  // the frame may be the one we hold
    assignRetained(texture_, frame->getTexture());
    assignRetained(frame_, frame);
    frame->release();
    rect_ = frame->getRect();
    const Size original = frame->getOriginalSize();
    // Turns a centre-relative offset into the rectangle's bottom-left corner within the original
    // size. An original of 100 by 80, a rectangle of 60 by 40 and an offset of (5, -10) give (20 +
    // 5, 20 - 10) = (25, 10).
    frameOffset_ = Vec2((original.width - rect_.size.width) * 0.5f + frame->getOffset().x,
                        (original.height - rect_.size.height) * 0.5f + frame->getOffset().y);
    setContentSize(original);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    // Returns before imageName_ changes, so the name keeps matching the picture on show.
    if (!frame) return;
    setSpriteFrame(frame);
    imageName_ = frameName;
}

void Sprite::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const float texW = static_cast<float>(texture_->getPixelsWide());
    const float texH = static_cast<float>(texture_->getPixelsHigh());

    // Only the part of the rectangle that lies on the texture is drawn; the
    // renderer refuses coordinates outside it.
    const float x0 = std::clamp(rect_.getMinX(), 0.0f, texW);
    const float x1 = std::clamp(rect_.getMaxX(), 0.0f, texW);
    const float y0 = std::clamp(rect_.getMinY(), 0.0f, texH);
    const float y1 = std::clamp(rect_.getMaxY(), 0.0f, texH);
    // Nothing overlaps the texture. This also catches a texture with a zero side, before the
    // divisions below.
    if (x1 <= x0 || y1 <= y0) return;

    // Quad corners in node space: texture rows run down, node y runs up.
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    // Clipping shrinks the quad instead of stretching the picture. A rectangle from x = -10 to 40
    // on a wider texture is clipped to 0..40, so left is 10 and right is 50, leaving a 10 pixel
    // gap on the left.
    float left = x0 - rect_.getMinX();
    float right = x1 - rect_.getMinX();
    // Measured up from the rectangle's lower edge: rows 10 to 30 on a texture 20 high keep rows 10
    // to 20, which become node y 10 to 20, the upper half.
    float bottom = rect_.getMaxY() - y1;
    float top = rect_.getMaxY() - y0;
    // Mirrors the clipped span within the full width, so the gap changes sides too: 10..50 of 50
    // becomes 0..40. The swap keeps left below right.
    if (flippedX_) {
        std::swap(left, right);
        left = w - left;
        right = w - right;
    }
    if (flippedY_) {
        std::swap(bottom, top);
        bottom = h - bottom;
        top = h - top;
    }
    // Added after mirroring, so a trimmed frame flips inside its own rectangle and its place in
    // the original size stays put.
    left += frameOffset_.x;
    right += frameOffset_.x;
    bottom += frameOffset_.y;
    top += frameOffset_.y;

    float u0 = x0 / texW, u1 = x1 / texW;
    float vTop = y0 / texH, vBottom = y1 / texH;
    // The corners stay in left-to-right order, so the picture itself is mirrored by exchanging the
    // texture coordinates.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(vTop, vBottom);

    const Color4B color(color_, getDisplayedOpacity());
    const Vertex quad[4] = {
        {nodeToWorld.apply(Vec2(left, bottom)), Vec2(u0, vBottom), color},
        {nodeToWorld.apply(Vec2(right, bottom)), Vec2(u1, vBottom), color},
        {nodeToWorld.apply(Vec2(left, top)), Vec2(u0, vTop), color},
        {nodeToWorld.apply(Vec2(right, top)), Vec2(u1, vTop), color},
    };
    context.drawQuad(texture_, quad);
}

void Sprite::inspect(NodeInspector& inspector) const {
    Node::inspect(inspector);
    inspector.field("image", imageName_);
}

}  // namespace engine
