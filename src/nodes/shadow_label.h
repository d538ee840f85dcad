#pragma once

// A white label over a black copy of itself, a little below and to the
// right: the titles and counters on the game's pictures stay readable on
// any background.

#include <string>

#include "engine/nodes/text_style.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
}

class ShadowLabel : public engine::Node {
public:
    static ShadowLabel* create(const std::string& text, const std::string& font, float size,
                               const engine::Size& dimensions = engine::Size::zero(),
                               engine::TextHAlignment hAlign = engine::TextHAlignment::Center,
                               engine::TextVAlignment vAlign = engine::TextVAlignment::Center);

    engine::Label* getLabel() const { return label_; }
    engine::Label* getShadowLabel() const { return shadowLabel_; }

    // Both labels appear from nothing to the opacity they have now.
    void fadeIn(float duration);
    // A text wider than `room` takes a smaller font, the shadow with it: a
    // long name from a list stays within its card or between the buttons.
    void fitToWidth(float room);

    static constexpr uint8_t kShadowOpacity = 200;

protected:
    ShadowLabel() = default;
    bool initWithText(const std::string& text, const std::string& font, float size, const engine::Size& dimensions,
                      engine::TextHAlignment hAlign, engine::TextVAlignment vAlign);

private:
    // Children of the node; the tree owns them.
    engine::Label* label_ = nullptr;
    engine::Label* shadowLabel_ = nullptr;
};
