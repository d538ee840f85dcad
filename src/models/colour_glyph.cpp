/*
 * Chooses a glyph for a paint colour and works out how large to draw it. A value maps to a shape,
 * then forColour compares the contrast of its paint colour against the light and the dark tone,
 * and imageName joins both results into a picture path. The two size methods differ only in the
 * shares and pixel floor they pass to sideInCell.
 */
#include "models/colour_glyph.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB encoding: a straight line near black, a power curve above it.
float linearChannel(uint8_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float relativeLuminance(const engine::Color3B& c) {
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126f * linearChannel(c.r) + 0.7152f * linearChannel(c.g) + 0.0722f * linearChannel(c.b);
}

// Shares of the cell; the ceilings leave the colour framing the glyph.
constexpr float kCellShare = 0.5f;
constexpr float kCellMaxShare = 0.8f;
constexpr float kClueShare = 0.3f;
constexpr float kClueMaxShare = 0.42f;

kColourGlyphType shapeOf(int value) {
    switch (value) {
        case kDrawToolColor1: return kColourGlyphType::Dot;
        case kDrawToolColor2: return kColourGlyphType::Triangle;
        case kDrawToolColor3: return kColourGlyphType::Square;
        case kDrawToolColor4: return kColourGlyphType::Diamond;
        case kDrawToolColor5: return kColourGlyphType::Bar;
        case kDrawToolColor9: return kColourGlyphType::Ring;
        default: return kColourGlyphType::None;
    }
}

}  // namespace

ColourGlyph ColourGlyphs::forColour(int value) {
    const kColourGlyphType shape = shapeOf(value);
    // Leaves before the colour lookup, which would answer white for a value that is no colour.
    if (shape == kColourGlyphType::None) return {};
    const engine::Color3B colour = rgbForDrawTool(value);
    // Colour 5 (200, 180, 0) has a contrast of about 2.1 with white and 8.8 with the dark tone, so
    // it takes the dark glyph; a tie would too.
    return {shape, contrastRatio(colour, lightTone()) > contrastRatio(colour, darkTone())};
}

std::string ColourGlyphs::shapeName(kColourGlyphType shape) {
    switch (shape) {
        case kColourGlyphType::Dot: return "dot";
        case kColourGlyphType::Triangle: return "triangle";
        case kColourGlyphType::Square: return "square";
        case kColourGlyphType::Diamond: return "diamond";
        case kColourGlyphType::Bar: return "bar";
        case kColourGlyphType::Ring: return "ring";
        case kColourGlyphType::None: break;
    }
    return "";
}

std::string ColourGlyphs::imageName(int value) {
    const ColourGlyph glyph = forColour(value);
    if (glyph.shape == kColourGlyphType::None) return "";
    return "glyphs/glyph-" + shapeName(glyph.shape) + (glyph.light ? "-light.png" : "-dark.png");
}

bool ColourGlyphs::puzzleNeedsGlyphs(const std::vector<kDrawToolType>& colours) {
    return std::count_if(colours.begin(), colours.end(), [](kDrawToolType v) {
               // The blank mark and tools have no shape and do not count: {0, 1} needs no glyphs,
               // {0, 1, 2} does.
               return shapeOf(v) != kColourGlyphType::None;
           }) >= 2;
}

float ColourGlyphs::contrastRatio(const engine::Color3B& a, const engine::Color3B& b) {
    const float la = relativeLuminance(a);
    const float lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

const engine::Color3B& ColourGlyphs::lightTone() {
    static const engine::Color3B tone(255, 255, 255);
    return tone;
}

const engine::Color3B& ColourGlyphs::darkTone() {
    static const engine::Color3B tone(20, 20, 20);
    return tone;
}

float ColourGlyphs::sideInCell(float cellSide, float pixelsPerUnit, float share, float minPixels, float maxShare) {
    if (cellSide <= 0.0f) return 0.0f;
    float side = share * cellSide;
    // Without a known scale the plain share stands, and nothing is divided by zero.
    if (pixelsPerUnit > 0.0f) side = std::max(side, minPixels / pixelsPerUnit);
    // The cap comes last and wins over the pixel floor: a painted cell of side 7 at one pixel per
    // unit goes from 3.5 up to 8, then down to 5.6.
    return std::min(side, maxShare * cellSide);
}

float ColourGlyphs::cellGlyphSide(float cellSide, float pixelsPerUnit) {
    return sideInCell(cellSide, pixelsPerUnit, kCellShare, kCellGlyphMinPixels, kCellMaxShare);
}

float ColourGlyphs::clueGlyphSide(float cellSide, float pixelsPerUnit) {
    return sideInCell(cellSide, pixelsPerUnit, kClueShare, kClueGlyphMinPixels, kClueMaxShare);
}
