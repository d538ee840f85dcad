#pragma once

// The colour-blind mode's glyphs: a small shape on every painted cell, clue
// and colour button, one shape per colour, so that no two colours are told
// apart by hue alone. The shapes are plain filled outlines that stay apart
// when a few pixels high; none is a cross, which is the blank mark's.
//
// Each glyph is drawn in the tone (near-white or near-black) that contrasts
// most with its colour, so it reads on every cell whatever the player sees
// of the hue.

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "models/draw_tool_type.h"

enum class kColourGlyphType {
    None,
    Dot,
    Triangle,
    Square,
    Diamond,
    Bar,
    Ring,
};

struct ColourGlyph {
    kColourGlyphType shape = kColourGlyphType::None;
    bool light = false;  // the light tone on a dark colour
};

class ColourGlyphs {
public:
    // The glyph of a painted colour; None for the blank mark, the tools and
    // anything that is not one of the six colours.
    static ColourGlyph forColour(int value);
    // "glyphs/glyph-<shape>-<tone>.png", empty for None.
    static std::string imageName(int value);
    static std::string shapeName(kColourGlyphType shape);

    // A puzzle of one paint colour has nothing to tell apart: its cells
    // differ from blank ones by lightness, so it shows no glyphs.
    static bool puzzleNeedsGlyphs(const std::vector<kDrawToolType>& colours);

    // The WCAG contrast ratio of two sRGB colours, 1 to 21.
    static float contrastRatio(const engine::Color3B& a, const engine::Color3B& b);
    static const engine::Color3B& lightTone();
    static const engine::Color3B& darkTone();

    // The side of a glyph, in the units of a cell of side `cellSide`, when
    // one such unit shows as `pixelsPerUnit` screen pixels at the board's
    // smallest zoom: `share` of the cell, but never under `minPixels` on the
    // screen, nor over `maxShare` of the cell, so that the colour still shows
    // around it.
    static float sideInCell(float cellSide, float pixelsPerUnit, float share, float minPixels, float maxShare);
    // The board's two uses of it: a painted cell's glyph, and a clue's,
    // which shares its cell with the number and keeps to a corner.
    static float cellGlyphSide(float cellSide, float pixelsPerUnit);
    static float clueGlyphSide(float cellSide, float pixelsPerUnit);

    // A glyph keeps at least this many screen pixels at the board's
    // smallest zoom (the largest boards at 1280 x 800 have cells of about
    // 18 pixels, and of 7 on the 480 x 320 screens of the smallest set).
    static constexpr float kCellGlyphMinPixels = 8.0f;
    static constexpr float kClueGlyphMinPixels = 7.0f;
};
