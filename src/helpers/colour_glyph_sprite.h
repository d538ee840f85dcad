#pragma once

// The pictures of the colour-blind mode's glyphs (models/colour_glyph.h) on
// the board and on the colour buttons.

#include <vector>

#include "models/draw_tool_type.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class ColourGlyphSprite {
public:
    // Whether a puzzle of these colours shows glyphs: the colour-blind mode
    // is on and there is more than one colour to tell apart.
    static bool isShownFor(const std::vector<kDrawToolType>& colours);

    // The glyph of `colour`, `side` units square; null for a value without
    // one. Tagged kTag so the board and the tests find it again.
    static engine::Sprite* create(int colour, float side);

    // The glyph on the swatch of a colour button ("tools/tool-point<v>.png"
    // and its "-on" form, which share the swatch's place).
    static void addToColourButton(engine::Node* button, kDrawToolType colour);

    static constexpr int kTag = 7710;
    // Of the swatch, in design units: big enough to read at a glance on the
    // toolbar, small enough that the colour still shows around it.
    static constexpr float kButtonGlyphSide = 22.0f;
};
