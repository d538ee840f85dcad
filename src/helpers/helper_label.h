#pragma once

// The plain black labels of the game's screens, centred both ways.

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Label;
}

class HelperLabel {
public:
    static constexpr const char* kFont = "fonts/Arial.ttf";
    static constexpr const char* kBoldFont = "fonts/Arial Bold.ttf";

    // A `size` of 0 means the standard text size, Dim::FS(32).
    static engine::Label* create(const std::string& text, float size = 0,
                                 const engine::Size& dimensions = engine::Size::zero());
    static engine::Label* createBold(const std::string& text, float size = 0,
                                     const engine::Size& dimensions = engine::Size::zero());

    // A longer translation must not spill out of the picture it sits on:
    // the font shrinks until the text is at most `room` wide. The words stay
    // as they are and a text that fits keeps its size.
    static void fitToWidth(engine::Label* label, float room);
    // The same for a text wrapped in fixed dimensions: the font shrinks until
    // all its lines fit the box's height, so none is cut off at an edge.
    static void fitToBox(engine::Label* label);

private:
    static engine::Label* createWithFont(const std::string& text, const char* font, float size,
                                         const engine::Size& dimensions);
};
