// The colour-blind mode on the board: how large the glyphs are drawn.

#include "engine/nodes/layer_color.h"
#include "helpers/colour_glyph_sprite.h"
#include "models/colour_glyph.h"
#include "models/model_level.h"
#include "scenes/gameplay_scene.h"

namespace {

// A share of the cell, at least so many screen pixels at the fitted zoom
// (which is the smallest: the largest boards at 1280 x 800 have cells of
// about 18 pixels, and of 7 on the 480 x 320 screens of the smallest set),
// at most so much of the cell that its colour still frames the glyph.
constexpr float kCellShare = 0.45f;
constexpr float kCellMinPixels = 8.0f;
constexpr float kCellMaxShare = 0.7f;
// A clue's glyph shares its cell with the number, so it keeps to a corner.
constexpr float kClueShare = 0.3f;
constexpr float kClueMinPixels = 6.0f;
constexpr float kClueMaxShare = 0.42f;

}  // namespace

bool GameplayScene::showsColourGlyphs() const {
    return model != nullptr && ColourGlyphSprite::isShownFor(model->getColorsList());
}

void GameplayScene::sizeColourGlyphs() {
    cellGlyphSide = 0.0f;
    clueGlyphSide = 0.0f;
    if (boardLayer == nullptr || !showsColourGlyphs()) return;
    const engine::Vec2 origin = boardLayer->convertToWorldSpace(engine::Vec2(0, 0));
    const float pixelsPerUnit = boardLayer->convertToWorldSpace(engine::Vec2(1, 0)).distance(origin);
    cellGlyphSide = ColourGlyphs::sideInCell(cellSize, pixelsPerUnit, kCellShare, kCellMinPixels, kCellMaxShare);
    clueGlyphSide = ColourGlyphs::sideInCell(cellSize, pixelsPerUnit, kClueShare, kClueMinPixels, kClueMaxShare);
}
