/*
 * Wraps a normal picture and an optional highlighted one in a single node and, when touchable,
 * turns touches into clicks. A touch is claimed in onTouchBegan only if the node is shown and hit,
 * and the click callback runs from onTouchEnded only if the touch also ends inside. The highlight
 * is separate from this path: touches do not change it, so the owner has to switch it.
 */
#include "nodes/noded_sprite.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "helpers/stage_ext.h"

NodedSprite* NodedSprite::create(const std::string& name, bool touchable) {
    return create(StageExt::createSpriteSafely(name, false), nullptr, touchable);
}

NodedSprite* NodedSprite::create(engine::Sprite* sprite, engine::Sprite* highlightedSprite, bool touchable) {
    // The other methods use sprite_ without a check, so a node must not exist without it. The
    // overload taking a name relies on this too when its picture cannot be made.
    if (!sprite) return nullptr;
    auto* node = new (std::nothrow) NodedSprite();
    if (!node) return nullptr;
    return engine::autoreleasedOrNull(node, node->initWithSprites(sprite, highlightedSprite, touchable));
}

bool NodedSprite::initWithSprites(engine::Sprite* sprite, engine::Sprite* highlightedSprite, bool touchable) {
    if (!Node::init()) return false;
    sprite_ = sprite;
    highlightedSprite_ = highlightedSprite;
    // The normal picture alone sets the size, and with it the area that hits tests; a larger
    // highlighted picture does not widen it.
    const engine::Size size = sprite_->getContentSize();
    setContentSize(size);
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    sprite_->setPosition(centre);
    addChild(sprite_);
    if (highlightedSprite_) {
        highlightedSprite_->setPosition(centre);
        highlightedSprite_->setVisible(false);
        addChild(highlightedSprite_);
    }
    if (touchable) {
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        // A claimed touch goes no further, so onTouchBegan has to return false for whatever lies
        // behind to receive it.
        listener->setSwallowTouches(true);
        // The dispatcher drops the listener with the node, so `this` is safe.
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    return true;
}

void NodedSprite::onSpriteClick() {
    if (!clickCallback) return;
    // The callback may remove this node or replace the callback itself.
    engine::RefPtr<NodedSprite> keep(this);
    const std::function<void()> callback = clickCallback;
    callback();
}

void NodedSprite::setVisualHighlightState(bool highlighted) {
    if (highlighted != visualHighlighted_) toggleVisualHighlightState();
}

void NodedSprite::toggleVisualHighlightState() {
    visualHighlighted_ = !visualHighlighted_;
    // The flag has already changed, so isVisualHighlighted reports the new state even when there
    // is no second picture; the normal one then simply stays visible.
    if (!highlightedSprite_) return;
    sprite_->setVisible(!visualHighlighted_);
    highlightedSprite_->setVisible(visualHighlighted_);
}

void NodedSprite::setOpacity(uint8_t opacity) {
    // The node's own value must be set as well, because onTouchBegan reads it: at opacity 0 the
    // button takes no touches.
    Node::setOpacity(opacity);
    sprite_->setOpacity(opacity);
    if (highlightedSprite_) highlightedSprite_->setOpacity(opacity);
}

bool NodedSprite::isShownOnScreen() const {
    // A button inside a hidden panel is hidden too and must let the touch through.
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool NodedSprite::hits(const engine::Touch* touch) const {
    // In the node's own space the rectangle test holds however the node or its parents are moved,
    // scaled or turned.
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool NodedSprite::onTouchBegan(engine::Touch* touch) {
    return isShownOnScreen() && getOpacity() != 0 && hits(touch);
}

void NodedSprite::onTouchEnded(engine::Touch* touch) {
    // Lifting the finger outside cancels the click; sliding out and back in before lifting still
    // counts.
    if (hits(touch)) onSpriteClick();
}
