/*
 * Gives each drawing value its paint colour; the tone of a glyph is chosen by contrast with these
 * same colours.
 */
#include "models/draw_tool_type.h"

engine::Color3B rgbForDrawTool(int value) {
    switch (value) {
        case kDrawToolColor1: return {0, 0, 0};
        case kDrawToolColor2: return {222, 0, 0};
        case kDrawToolColor3: return {0, 150, 0};
        case kDrawToolColor4: return {50, 120, 255};
        case kDrawToolColor5: return {200, 180, 0};
        case kDrawToolColor9: return {150, 150, 150};
        default: return engine::Color3B::white();
    }
}
