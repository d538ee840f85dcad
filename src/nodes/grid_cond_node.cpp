/*
 * Draws a clue as up to three child sprites, stacked as background, glyph and number, and keeps
 * them in step with the colour, count, glyph side and enabled flag. Drawing the clue and changing
 * the glyph side both go through drawGlyph and end in applyOpacity, because new sprites know
 * nothing of the dimming. The enabled flag is not touched by a redraw, so a crossed-out clue stays
 * dimmed.
 */
#include "nodes/grid_cond_node.h"

#include <string>

#include "engine/nodes/sprite.h"
#include "helpers/colour_glyph_sprite.h"
#include "helpers/stage_ext.h"

namespace {

constexpr int kBackZ = 0;
constexpr int kGlyphZ = 1;
constexpr int kValueZ = 2;
// From the picture's edge to the glyph, as a share of the picture: inside
// the background's rounded corner.
constexpr float kGlyphInset = 0.08f;
// With a glyph the number gives it room: a little smaller, towards the
// bottom-right corner.
constexpr float kValueScaleBesideGlyph = 0.82f;
constexpr float kValueShiftBesideGlyph = 0.09f;

}  // namespace

GridCondNode* GridCondNode::create() {
    auto* node = new GridCondNode();
    return engine::autoreleasedOrNull(node, node->init());
}

bool GridCondNode::init() {
    if (!engine::Node::init()) return false;
    setScaleY(-1.0f);
    return true;
}

GridCondNode::~GridCondNode() = default;

void GridCondNode::initStateAtPoint(const engine::Vec2& /*point*/, kDrawToolType colour, int32_t count) {
    // Drawing again replaces the old pictures rather than stacking them.
    if (backImage_) backImage_->removeFromParent();
    if (valueImage_) valueImage_->removeFromParent();
    if (glyphImage_) glyphImage_->removeFromParent();
    // Reset before the early return below; otherwise a clue that draws nothing would leave the
    // getters and applyOpacity with pointers to removed sprites.
    backImage_ = nullptr;
    valueImage_ = nullptr;
    glyphImage_ = nullptr;

    colour_ = colour;
    count_ = count;
    if (colour < 0 || count < 0) return;

    backImage_ = StageExt::createSpriteSafely("condback" + std::to_string(colour) + ".png", false);
    if (backImage_) addChild(backImage_, kBackZ);
    valueImage_ = StageExt::createSpriteSafely("condvalues/condvalue-" + std::to_string(count) + ".png", false);
    if (valueImage_) addChild(valueImage_, kValueZ);
    // Runs after both pictures exist, since it measures the background and moves the number.
    drawGlyph();
    applyOpacity();
}

void GridCondNode::setGlyphSide(float side) {
    if (side == glyphSide_) return;
    glyphSide_ = side;
    drawGlyph();
    applyOpacity();
}

void GridCondNode::drawGlyph() {
    if (glyphImage_) glyphImage_->removeFromParent();
    glyphImage_ = nullptr;
    // Back to the look without a glyph first: full size, centred. This restores the number when
    // the side becomes 0 or the colour has no glyph.
    if (valueImage_) {
        valueImage_->setScale(1.0f);
        valueImage_->setPosition(engine::Vec2(0, 0));
    }
    if (backImage_ == nullptr || glyphSide_ <= 0.0f) return;
    glyphImage_ = ColourGlyphSprite::create(colour_, glyphSide_);
    if (glyphImage_ == nullptr) return;
    const engine::Size back = backImage_->getContentSize();
    if (valueImage_) {
        valueImage_->setScale(kValueScaleBesideGlyph);
        // Measured from the node's centre with y upwards: a 100 x 100 background puts the number
        // at (9, -9).
        valueImage_->setPosition(
            engine::Vec2(kValueShiftBesideGlyph * back.width, -kValueShiftBesideGlyph * back.height));
    }
    // Half the side is added because the position is that of the glyph's centre. A background 100
    // wide and a side of 30 give 8 + 15 = 23, so the glyph sits at (-27, 27) with its edges 8 from
    // the picture's.
    const float inset = kGlyphInset * back.width + glyphSide_ / 2;
    glyphImage_->setPosition(engine::Vec2(-back.width / 2 + inset, back.height / 2 - inset));
    addChild(glyphImage_, kGlyphZ);
}

void GridCondNode::enable() {
    enabled_ = true;
    applyOpacity();
}

void GridCondNode::disable() {
    enabled_ = false;
    applyOpacity();
}

void GridCondNode::applyOpacity() {
    if (backImage_) backImage_->setOpacity(enabled_ ? 255 : kDisabledBackOpacity);
    if (valueImage_) valueImage_->setOpacity(enabled_ ? 255 : kDisabledValueOpacity);
    if (glyphImage_) glyphImage_->setOpacity(enabled_ ? 255 : kDisabledBackOpacity);
}
