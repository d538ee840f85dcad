#include "helpers/helper_label.h"

#include <algorithm>

#include "app/dim.h"
#include "engine/nodes/label.h"

engine::Label* HelperLabel::create(const std::string& text, float size, const engine::Size& dimensions) {
    return createWithFont(text, kFont, size, dimensions);
}

engine::Label* HelperLabel::createBold(const std::string& text, float size, const engine::Size& dimensions) {
    return createWithFont(text, kBoldFont, size, dimensions);
}

void HelperLabel::fitToWidth(engine::Label* label, float room) {
    if (label == nullptr) return;
    // Glyphs are laid out on whole pixels, so one proportional step can land
    // a pixel or two wide; a few more steps settle it.
    for (int step = 0; step < 4; ++step) {
        const float width = label->getContentSize().width;
        if (width <= room || width <= 0) return;
        label->setFontSize(label->getFontSize() * room / width * (step == 0 ? 1.0f : 0.98f));
    }
}

void HelperLabel::fitToBox(engine::Label* label) {
    if (label == nullptr) return;
    const engine::Size box = label->getDimensions();
    if (box.width <= 0 || box.height <= 0) return;
    // Without a fixed height the label is as tall as its wrapped lines.
    for (int step = 0; step < 8; ++step) {
        label->setDimensions(box.width, 0);
        const float height = label->getContentSize().height;
        label->setDimensions(box.width, box.height);
        if (height <= box.height || height <= 0) return;
        // Smaller letters may also take fewer lines, so shrink gently.
        label->setFontSize(label->getFontSize() * std::max(box.height / height, 0.9f));
    }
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
