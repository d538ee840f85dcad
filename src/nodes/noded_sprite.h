#pragma once

// A picture that can act as a button outside a menu: the toolbar icons and
// the list items, which need a highlighted look and their own touch rules.
// The node is anchored at (0, 0) and as large as its normal picture; both
// pictures sit at its centre.

#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class NodedSprite : public engine::Node {
public:
    static NodedSprite* create(const std::string& name, bool touchable);
    // Null without a normal picture. `highlightedSprite` may be null.
    static NodedSprite* create(engine::Sprite* sprite, engine::Sprite* highlightedSprite, bool touchable);

    // Runs the click callback when there is one.
    void onSpriteClick();

    bool isVisualHighlighted() const { return visualHighlighted_; }
    void setVisualHighlightState(bool highlighted);
    void toggleVisualHighlightState();

    // The node and both pictures.
    void setOpacity(uint8_t opacity) override;

    engine::Sprite* getSprite() const { return sprite_; }
    engine::Sprite* getHighlightedSprite() const { return highlightedSprite_; }

    // The owner's click action, set after creation; empty means none.
    std::function<void()> clickCallback;

protected:
    NodedSprite() = default;
    bool initWithSprites(engine::Sprite* sprite, engine::Sprite* highlightedSprite, bool touchable);

private:
    bool isShownOnScreen() const;
    bool hits(const engine::Touch* touch) const;
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    // Children of the node; the tree owns them.
    engine::Sprite* sprite_ = nullptr;
    engine::Sprite* highlightedSprite_ = nullptr;
    bool visualHighlighted_ = false;
};
