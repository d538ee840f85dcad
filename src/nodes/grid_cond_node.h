#pragma once

// One clue of the board: a coloured background with the run length on it.
// A clue the player has crossed out is dimmed rather than hidden, so it can
// still be tapped back on. Mirrored back like every node of the board layer.

#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "models/draw_tool_type.h"

namespace engine {
class Sprite;
}

class GridCondNode : public engine::Node {
public:
    static GridCondNode* create();
    bool init() override;
    ~GridCondNode() override;

    // Stores the clue and draws it; a negative colour or count draws nothing.
    void initStateAtPoint(const engine::Vec2& point, kDrawToolType colour, int32_t count);

    // The colour-blind mode: the clue's colour glyph in the background's
    // top-left corner, under the number, `side` units square; 0 shows none.
    void setGlyphSide(float side);
    engine::Sprite* getGlyphImage() const { return glyphImage_; }

    void enable();
    void disable();
    bool getIsEnabled() const { return enabled_; }

    kDrawToolType getColour() const { return colour_; }
    int32_t getCount() const { return count_; }
    // The pictures, null until drawn.
    engine::Sprite* getBackImage() const { return backImage_; }
    engine::Sprite* getValueImage() const { return valueImage_; }

    static constexpr uint8_t kDisabledBackOpacity = 64;
    static constexpr uint8_t kDisabledValueOpacity = 48;

protected:
    GridCondNode() = default;

private:
    void applyOpacity();

    bool enabled_ = true;
    kDrawToolType colour_ = kDrawToolEraser;
    int32_t count_ = 0;
    engine::Sprite* backImage_ = nullptr;   // a child, owned by the tree
    engine::Sprite* valueImage_ = nullptr;  // a child, owned by the tree
    engine::Sprite* glyphImage_ = nullptr;  // a child, owned by the tree
    float glyphSide_ = 0.0f;

    void drawGlyph();
};
