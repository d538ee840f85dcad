#include "helpers/helper_label.h"

#include "app/dim.h"
#include "engine/nodes/label.h"

engine::Label* HelperLabel::create(const std::string& text, float size, const engine::Size& dimensions) {
    return createWithFont(text, kFont, size, dimensions);
}

engine::Label* HelperLabel::createBold(const std::string& text, float size, const engine::Size& dimensions) {
    return createWithFont(text, kBoldFont, size, dimensions);
}

engine::Label* HelperLabel::createWithFont(const std::string& text, const char* font, float size,
                                           const engine::Size& dimensions) {
    const float fontSize = size == 0 ? Dim::FS(32) : size;
    engine::Label* label = engine::Label::createWithTTF(text, font, fontSize, dimensions,
                                                        engine::TextHAlignment::Center,
                                                        engine::TextVAlignment::Center);
    if (label) label->setTextColor(engine::Color4B(0, 0, 0, 255));
    return label;
}
