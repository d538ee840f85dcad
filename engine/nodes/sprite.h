#pragma once

// A picture on the stage: a texture, or a rectangle of one, drawn as a quad
// over the node's content. Sprites are anchored at their centre; their
// content size is the rectangle's size (a trimmed atlas frame's original
// size). Colour tints the picture, opacity fades it.

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    // A sprite without a picture (draws nothing until it gets one).
    static Sprite* create();
    // An image file; null (one log line) when it is missing or not a picture.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rectInPixels);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rectInPixels);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null (one log line) when unknown.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    ~Sprite() override;

    // The whole texture; the content size follows.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }

    // Shows only this rectangle of the texture (texture pixels from the top-
    // left) and takes its size. The part outside the texture stays empty.
    void setTextureRect(const Rect& rectInPixels);
    const Rect& getTextureRect() const { return rect_; }

    // Shows the frame's picture (frame animation).
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; unknown names change nothing.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == frame_; }

    // Mirror the picture within the content (the node's transform stays).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The file or frame name the picture came from, for the automation dump.
    const std::string& getImageName() const { return imageName_; }
    void setImageName(const std::string& name) { imageName_ = name; }

    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
    void inspect(NodeInspector& inspector) const override;

protected:
    Sprite() = default;

private:
    Texture* texture_ = nullptr;      // retained
    SpriteFrame* frame_ = nullptr;    // retained; the frame shown, if any
    Rect rect_;
    Vec2 frameOffset_;                // where the rectangle sits inside the content
    bool flippedX_ = false;
    bool flippedY_ = false;
    std::string imageName_;
};

}  // namespace engine
