/*
 * Builds the glyph pictures for colour-blind mode and places them on colour buttons. isShownFor()
 * holds the decision whether glyphs are wanted; create() and addToColourButton() do not ask it, so
 * their callers must.
 */
#include "helpers/colour_glyph_sprite.h"

#include <string>

#include "app/dim.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "managers/options_manager.h"
#include "models/colour_glyph.h"

namespace {

// The swatch's centre in the 88-unit button picture, from its bottom left.
constexpr float kSwatchCentreX = 44.0f / 88.0f;
constexpr float kSwatchCentreY = 45.0f / 88.0f;

}  // namespace

bool ColourGlyphSprite::isShownFor(const std::vector<kDrawToolType>& colours) {
    return OptionsManager::manager()->isColourBlindModeEnabled() && ColourGlyphs::puzzleNeedsGlyphs(colours);
}

engine::Sprite* ColourGlyphSprite::create(int colour, float side) {
    const std::string image = ColourGlyphs::imageName(colour);
    if (image.empty() || side <= 0.0f) return nullptr;
    engine::Sprite* glyph = StageExt::createSpriteSafely(image, false);
    if (glyph == nullptr) return nullptr;
    const engine::Size own = glyph->getContentSize();
    // Each axis is scaled on its own to make the glyph exactly square: a 44 x 40 picture at side
    // 22 gets 0.5 and 0.55. An empty picture keeps its scale, which avoids dividing by zero.
    if (own.width > 0 && own.height > 0) glyph->setScale(side / own.width, side / own.height);
    glyph->setTag(kTag);
    return glyph;
}

void ColourGlyphSprite::addToColourButton(engine::Node* button, kDrawToolType colour) {
    if (button == nullptr) return;
    engine::Sprite* glyph = create(colour, Dim::F(kButtonGlyphSide));
    if (glyph == nullptr) return;
    const engine::Size size = button->getContentSize();
    // Fractions of the button's size keep the glyph on the swatch at other sizes: a 176-unit
    // button puts it at (88, 90).
    glyph->setPosition(engine::Vec2(size.width * kSwatchCentreX, size.height * kSwatchCentreY));
    button->addChild(glyph);
}
