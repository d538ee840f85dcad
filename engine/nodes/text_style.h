#pragma once

// How a label's text is laid out and coloured. Lengths are in the units of
// whoever holds the style: the label's own units, or screen pixels when the
// label rasterises.

#include "engine/base/geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    float boxWidth = 0;   // 0: as wide as the longest line
    float boxHeight = 0;  // 0: as high as the lines
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    Color4B color{255, 255, 255, 255};
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 128};
    Vec2 shadowOffset;    // y-up
    float shadowBlur = 0; // radius
};

}  // namespace engine
