// The colour-blind mode's glyphs: one shape per colour, each in the tone
// that stands out on it, and sizes that stay legible on the smallest cells.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "models/colour_glyph.h"

namespace {

// These are the colours a puzzle cell can be drawn in for these tests. The values are not
// consecutive, so they are listed and not counted through.
constexpr int kColours[] = {kDrawToolColor1, kDrawToolColor2, kDrawToolColor3,
                            kDrawToolColor4, kDrawToolColor5, kDrawToolColor9};

TEST(ColourGlyphTest, EveryColourHasAShapeOfItsOwn) {
    // A set drops duplicates, so if two colours shared a shape or an image, its size would fall
    // below the number of colours.
    std::set<kColourGlyphType> shapes;
    std::set<std::string> images;
    for (int colour : kColours) {
        const ColourGlyph glyph = ColourGlyphs::forColour(colour);
        EXPECT_NE(glyph.shape, kColourGlyphType::None) << colour;
        shapes.insert(glyph.shape);
        images.insert(ColourGlyphs::imageName(colour));
    }
    EXPECT_EQ(shapes.size(), std::size(kColours));
    EXPECT_EQ(images.size(), std::size(kColours));
}

TEST(ColourGlyphTest, TheBlankMarkToolsAndUnusedValuesHaveNone) {
    // Besides the tools, the list takes in the numbers between and after the colours, which must
    // give no shape and an empty image name. The explicit vector type turns the enumerators and
    // plain numbers into one type.
    for (int value : std::vector<int>{kDrawToolEmpty, kDrawToolEraser, kDrawToolRule, kDrawToolStar, kDrawToolStarOff,
                                      kDrawToolNone, 6, 7, 8, 10}) {
        EXPECT_EQ(ColourGlyphs::forColour(value).shape, kColourGlyphType::None) << value;
        EXPECT_EQ(ColourGlyphs::imageName(value), "") << value;
    }
}

TEST(ColourGlyphTest, EachGlyphTakesTheToneThatContrastsMostWithItsColour) {
    struct Case {
        int colour;
        const char* image;
    };
    const Case cases[] = {
        {kDrawToolColor1, "glyphs/glyph-dot-light.png"},     {kDrawToolColor2, "glyphs/glyph-triangle-light.png"},
        {kDrawToolColor3, "glyphs/glyph-square-dark.png"},   {kDrawToolColor4, "glyphs/glyph-diamond-dark.png"},
        {kDrawToolColor5, "glyphs/glyph-bar-dark.png"},      {kDrawToolColor9, "glyphs/glyph-ring-dark.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColourGlyphs::imageName(c.colour), c.image);
        const engine::Color3B colour = rgbForDrawTool(c.colour);
        // The light flag must agree with the ending of the image name, since the contrast is
        // measured against the tone that the flag selects.
        const float chosen = ColourGlyphs::contrastRatio(
            colour, ColourGlyphs::forColour(c.colour).light ? ColourGlyphs::lightTone() : ColourGlyphs::darkTone());
        // WCAG's figure for large text and graphics.
        EXPECT_GE(chosen, 3.0f) << c.colour;
    }
}

TEST(ColourGlyphTest, ContrastRatioSpansOneToTwentyOne) {
    // The ratio is the lighter luminance plus 0.05 over the darker plus 0.05, so white on black
    // gives 1.05 / 0.05 = 21. Swapping the arguments changes nothing, and equal colours give 1.
    EXPECT_NEAR(ColourGlyphs::contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0f, 1e-3f);
    EXPECT_NEAR(ColourGlyphs::contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0f, 1e-3f);
    EXPECT_NEAR(ColourGlyphs::contrastRatio({150, 150, 150}, {150, 150, 150}), 1.0f, 1e-6f);
}

TEST(ColourGlyphTest, OnlyAPuzzleOfTwoOrMoreColoursNeedsGlyphs) {
    struct Case {
        std::vector<kDrawToolType> colours;
        bool needs;
    };
    // The empty tool does not count as a colour, so a list of two entries with one real colour
    // still needs no glyphs.
    const Case cases[] = {
        {{}, false},
        {{kDrawToolColor1}, false},
        {{kDrawToolEmpty, kDrawToolColor1}, false},
        {{kDrawToolEmpty, kDrawToolColor5}, false},
        {{kDrawToolColor2, kDrawToolColor5}, true},
        {{kDrawToolEmpty, kDrawToolColor1, kDrawToolColor9}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourGlyphs::puzzleNeedsGlyphs(c.colours), c.needs) << c.colours.size();
}

TEST(ColourGlyphTest, TheSideIsAShareOfTheCellWithAFloorInPixelsAndACeiling) {
    struct Case {
        float cell, pixelsPerUnit, expected;
    };
    // A share of 0.45, at least 8 pixels, at most 0.7 of the cell.
    const Case cases[] = {
        {40, 1.0f, 18.0f},    // a cell of 40 pixels: the share
        {40, 0.33f, 24.24f},  // 13 pixels: the floor, 8 pixels = 24.24 units
        {40, 0.2f, 28.0f},    // 8 pixels: the floor would fill it, the ceiling holds
        {40, 0.0f, 18.0f},    // no scale known: the share
        {0, 1.0f, 0.0f},
    };
    // The side is the larger of the share and the floor, then cut to the ceiling. At 0.2 pixels
    // per unit the floor is 8 / 0.2 = 40 units, the whole cell, and 0.7 of 40 brings it down to
    // 28. A scale of zero cannot be divided by, so the floor is left out, and a cell of zero gives
    // zero because the ceiling is zero too.
    for (const Case& c : cases) {
        EXPECT_NEAR(ColourGlyphs::sideInCell(c.cell, c.pixelsPerUnit, 0.45f, 8.0f, 0.7f), c.expected, 0.01f)
            << c.cell << " " << c.pixelsPerUnit;
    }
}

}  // namespace
