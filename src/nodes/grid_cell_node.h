#pragma once

// One cell of the board: the player's decided value and, above it, a preview
// of what a stroke or a hint is about to do. The node sits at the cell's
// centre on the board layer, whose y axis points down, so it mirrors itself
// back to keep its pictures upright.

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "models/draw_tool_type.h"

namespace engine {
class Sprite;
}

class GridCellNode : public engine::Node {
public:
    static GridCellNode* create();
    bool init() override;
    ~GridCellNode() override;

    // Shows a decided value; tool-only values (-100, -4, -3, -2) and the value
    // already shown change nothing. True when the cell changed.
    bool setPenColor(kDrawToolType value);
    kDrawToolType getPenColor() const { return penColor_; }

    // Shows a preview over the cell; false only when the value was already
    // previewed (whatever `opaque` says). `opaque` matters for the hint stars.
    bool setPreviewPenColor(kDrawToolType value, bool opaque);
    bool unsetPreviewColor() { return setPreviewPenColor(kDrawToolNone, true); }
    kDrawToolType getPreviewPenColor() const { return previewPenColor_; }

    // The pictures shown, null when none.
    engine::Sprite* getPenImage() const { return penImage_; }
    engine::Sprite* getPreviewImage() const { return previewImage_; }

    // The colour-blind mode: painted cells, and the colour a stroke is about
    // to paint, carry their colour's glyph, `side` board units square; 0
    // shows none. Applies to the shown value at once and to every value and
    // preview shown later.
    void setGlyphSide(float side);
    float getGlyphSide() const { return glyphSide_; }
    // The glyph on the shown value, null when none.
    engine::Sprite* getGlyphImage() const;

    // The little spin of a cell that a hint has just opened.
    void markAsShowedViaStar();

    // Cells take their state from the model through setPenColor; kept so that
    // all board nodes can be set up the same way.
    void initStateAtPoint(const engine::Vec2& point);

    static constexpr int kShowedViaStarActionTag = 701;
    static constexpr float kShowedViaStarDuration = 0.75f;

protected:
    GridCellNode() = default;

private:
    kDrawToolType penColor_ = kDrawToolNone;
    engine::Sprite* penImage_ = nullptr;      // a child, owned by the tree
    kDrawToolType previewPenColor_ = kDrawToolNone;
    engine::Sprite* previewImage_ = nullptr;  // a child, owned by the tree
    float glyphSide_ = 0.0f;

    void addGlyph();
    void addGlyphTo(engine::Sprite* picture, int value) const;
};
