/*
 * Draws one text twice, as a black label under a white one, and keeps the pair in step. Both are
 * made from the same arguments, and later changes of size go through the node so that the shadow
 * follows. The node takes the white label's size as its own, so callers can lay it out like a
 * plain label.
 */
#include "nodes/shadow_label.h"

#include "app/dim.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "helpers/helper_label.h"

ShadowLabel* ShadowLabel::create(const std::string& text, const std::string& font, float size,
                                 const engine::Size& dimensions, engine::TextHAlignment hAlign,
                                 engine::TextVAlignment vAlign) {
    auto* node = new (std::nothrow) ShadowLabel();
    if (!node) return nullptr;
    return engine::autoreleasedOrNull(node, node->initWithText(text, font, size, dimensions, hAlign, vAlign));
}

bool ShadowLabel::initWithText(const std::string& text, const std::string& font, float size,
                               const engine::Size& dimensions, engine::TextHAlignment hAlign,
                               engine::TextVAlignment vAlign) {
    if (!Node::init()) return false;
    shadowLabel_ = engine::Label::createWithTTF(text, font, size, dimensions, hAlign, vAlign);
    label_ = engine::Label::createWithTTF(text, font, size, dimensions, hAlign, vAlign);
    // Past this point both pointers are set, so the other methods use them unchecked.
    if (!label_ || !shadowLabel_) return false;

    shadowLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    shadowLabel_->setOpacity(kShadowOpacity);
    shadowLabel_->setPosition(Dim::P(2, -2));
    // The negative order puts the shadow behind the white text.
    addChild(shadowLabel_, -1);

    label_->setTextColor(engine::Color4B(255, 255, 255, 255));
    label_->setPosition(0, 0);
    addChild(label_, 0);

    setContentSize(label_->getContentSize());
    return true;
}

void ShadowLabel::fitToWidth(float room) {
    HelperLabel::fitToWidth(label_, room);
    // The shadow copies the fitted size instead of being fitted itself, so the two texts cannot
    // end up different.
    if (shadowLabel_->getFontSize() != label_->getFontSize()) shadowLabel_->setFontSize(label_->getFontSize());
    setContentSize(label_->getContentSize());
}

void ShadowLabel::fadeIn(float duration) {
    for (engine::Label* label : {label_, shadowLabel_}) {
        // Read before the zeroing below, so a shadow at 200 fades back to 200. Set custom
        // opacities before calling this.
        const uint8_t target = label->getOpacity();
        label->setOpacity(0);
        label->runAction(engine::FadeTo::create(duration, target));
    }
}
