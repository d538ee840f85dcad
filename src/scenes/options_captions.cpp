/*
 * Adds a centred white caption as a child of a button, so it moves and scales with that button.
 */
#include "scenes/options_captions.h"

#include "app/dim.h"
#include "engine/nodes/label.h"

void addOptionsButtonCaption(engine::Node* button, const std::string& text, float heightFactor) {
    if (button == nullptr) return;
    engine::Label* caption = engine::Label::createWithTTF(text, "fonts/Arial.ttf", Dim::FS(18));
    if (caption == nullptr) return;
    caption->setAlignment(engine::TextHAlignment::Center);
    caption->setTextColor(engine::Color4B(255, 255, 255, 255));
    engine::Vec2 at = Dim::getPointBySpriteAndAnchor(button, engine::Vec2(0.5f, -0.2f));
    // The factor stretches the distance below the button: a point at -20 becomes -24 with 1.2 and
    // -50 with 2.5.
    at.y *= heightFactor;
    caption->setPosition(at);
    button->addChild(caption);
}
