// The colour-blind mode on the board: how large the glyphs are drawn.

#include "engine/nodes/layer_color.h"
#include "helpers/colour_glyph_sprite.h"
#include "models/colour_glyph.h"
#include "models/model_level.h"
#include "scenes/gameplay_scene.h"

// Derives the glyph sides for cells and clues from the board's current on-screen scale, and leaves
// both at zero when the level's colours call for no glyphs.
bool GameplayScene::showsColourGlyphs() const {
    return model != nullptr && ColourGlyphSprite::isShownFor(model->getColorsList());
}

void GameplayScene::sizeColourGlyphs() {
    cellGlyphSide = 0.0f;
    clueGlyphSide = 0.0f;
    if (boardLayer == nullptr || !showsColourGlyphs()) return;
    // The distance between two mapped points drops the layer's position and keeps only its scale.
    const engine::Vec2 origin = boardLayer->convertToWorldSpace(engine::Vec2(0, 0));
    const float pixelsPerUnit = boardLayer->convertToWorldSpace(engine::Vec2(1, 0)).distance(origin);
    cellGlyphSide = ColourGlyphs::cellGlyphSide(cellSize, pixelsPerUnit);
    clueGlyphSide = ColourGlyphs::clueGlyphSide(cellSize, pixelsPerUnit);
}
