#pragma once

// The picture buttons of the game's own screens (tutorial, pause, complete):
// a touchable picture that clicks with the tool sound, alone in a toolbar
// cell of 88 x 88 design units or in a row of such cells, with an optional
// caption under it.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}
class DummyScene;
class NodedSprite;

class ToolbarButton {
public:
    // The side of one toolbar cell, in design units.
    static constexpr float kCellSide = 88.0f;

    // A touchable picture whose click plays the tool click sound and then
    // runs `action` (when set). A missing picture gives the warning dot.
    static NodedSprite* create(const std::string& image, const std::function<void()>& action);
    // The same picture without any touch handling.
    static NodedSprite* createStill(const std::string& image);

    // Puts `button` alone into a toolbar cell placed at `alignment` on the
    // screen; returns the cell.
    static engine::Node* placeAlone(DummyScene* screen, NodedSprite* button, int alignment);

    // A cell-high container (count x cell width by `heightInCells` cells)
    // holding `items` side by side around its origin, added to the screen at
    // `z`. The caller places it.
    static engine::Node* makeRow(DummyScene* screen, const std::vector<engine::Node*>& items, float heightInCells,
                                 int z);

    // A centred caption in "fonts/Arial.ttf", `relative` being fractions of
    // the item's size (y below 0 is under it). A caption wider than
    // `maxWidth` (when above 0) wraps, so that long translations keep clear
    // of their neighbours.
    static void addCaption(engine::Node* item, const std::string& text, float fontSize,
                           const engine::Color3B& color, const engine::Vec2& relative, float maxWidth = 0);
};
