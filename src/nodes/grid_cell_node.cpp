/*
 * Keeps up to two child sprites in step with the values a cell stores: the decided value's picture
 * and, above it, the preview's. Each colour setter compares with the stored value, removes the old
 * sprite and then builds the new one from a file name. The glyph side is shared by both: it is
 * read whenever a numbered picture is built, and the glyph hangs under that picture, so removing
 * the picture takes the glyph along.
 */
#include "nodes/grid_cell_node.h"

#include <string>

#include "engine/actions/action_interval.h"
#include "engine/nodes/sprite.h"
#include "helpers/colour_glyph_sprite.h"
#include "helpers/stage_ext.h"

namespace {

// The preview always lies over the decided value, whichever came first.
constexpr int kPenImageZ = 0;
constexpr int kPreviewImageZ = 1;

constexpr float kPreviewColorScale = 0.8f;
constexpr uint8_t kTranslucentStarOpacity = 128;

std::string pointImageName(int value) { return "point" + std::to_string(value) + ".png"; }

bool isColorOrBlank(int value) {
    return (value >= kDrawToolEmpty && value <= kDrawToolColor5) || value == kDrawToolColor9;
}

}  // namespace

GridCellNode* GridCellNode::create() {
    auto* node = new GridCellNode();
    return engine::autoreleasedOrNull(node, node->init());
}

bool GridCellNode::init() {
    if (!engine::Node::init()) return false;
    setScaleY(-1.0f);
    return true;
}

GridCellNode::~GridCellNode() = default;

// The tool-only values leave before anything is stored, so a cell that has been given a value
// cannot return to kDrawToolNone; kDrawToolEraser is the value that leaves it without a picture.
// On a new cell even the eraser counts as a change, because penColor_ still holds kDrawToolNone.
bool GridCellNode::setPenColor(kDrawToolType value) {
    switch (value) {
        case kDrawToolNone:
        case kDrawToolStarOff:
        case kDrawToolStar:
        case kDrawToolRule:
            return false;
        default:
            break;
    }
    if (value == penColor_) return false;

    if (penImage_) {
        penImage_->removeFromParent();
        penImage_ = nullptr;
    }
    // Stored before the picture is built, because addGlyph reads penColor_. The value stays, and
    // the result is true, even when no picture could be made.
    penColor_ = value;
    if (value != kDrawToolEraser) {
        penImage_ = StageExt::createSpriteSafely(pointImageName(value), false);
        if (penImage_) addChild(penImage_, kPenImageZ);
        addGlyph();
    }
    return true;
}

void GridCellNode::setGlyphSide(float side) {
    if (side == glyphSide_) return;
    glyphSide_ = side;
    // addGlyph does not look for an earlier glyph, so the old one has to go first. With a side of
    // 0 addGlyph returns at once and the picture stays bare.
    if (engine::Sprite* old = getGlyphImage()) old->removeFromParent();
    addGlyph();
}

// Looked up by tag each time instead of being stored, so there is no second pointer to reset when
// the picture is removed.
engine::Sprite* GridCellNode::getGlyphImage() const {
    if (penImage_ == nullptr) return nullptr;
    return static_cast<engine::Sprite*>(penImage_->getChildByTag(ColourGlyphSprite::kTag));
}

void GridCellNode::addGlyph() { addGlyphTo(penImage_, penColor_); }

void GridCellNode::addGlyphTo(engine::Sprite* picture, int value) const {
    // A child of the value's picture, so it goes when the value does.
    if (picture == nullptr || glyphSide_ <= 0.0f) return;
    engine::Sprite* glyph = ColourGlyphSprite::create(value, glyphSide_);
    if (glyph == nullptr) return;
    const engine::Size size = picture->getContentSize();
    glyph->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    picture->addChild(glyph);
}

bool GridCellNode::setPreviewPenColor(kDrawToolType value, bool opaque) {
    if (value == previewPenColor_) return false;

    previewPenColor_ = value;
    if (previewImage_) {
        previewImage_->removeFromParent();
        previewImage_ = nullptr;
    }

    engine::Sprite* image = nullptr;
    if (isColorOrBlank(value)) {
        image = StageExt::createSpriteSafely(pointImageName(value), false);
        if (image) image->setScale(kPreviewColorScale);
        // The glyph is a child of the shrunk picture and shrinks with it: a side of 20 shows as
        // 16.
        addGlyphTo(image, value);
    } else if (value == kDrawToolStarOff || value == kDrawToolStar) {
        image = StageExt::createSpriteSafely(value == kDrawToolStar ? "point-star.png" : "point-star-off.png", false);
        if (image) image->setOpacity(opaque ? 255 : kTranslucentStarOpacity);
    } else if (value == kDrawToolRule) {
        image = StageExt::createSpriteSafely("point-rule.png", false);
    } else if (value == kDrawToolEraser) {
        image = StageExt::createSpriteSafely("point-erase.png", false);
    }
    // kDrawToolNone matches no branch above and leaves the image null, which is how
    // unsetPreviewColor clears the preview.
    if (image) {
        addChild(image, kPreviewImageZ);
        previewImage_ = image;
    }
    return true;
}

void GridCellNode::markAsShowedViaStar() {
    // Start from the resting pose (also when a previous spin is still running),
    // with the mirror that keeps the pictures upright on the board.
    stopActionByTag(kShowedViaStarActionTag);
    // Twice the size and a quarter turn away from the pose set in init. The y scale runs from -2
    // to -1 without crossing zero, so the picture does not flip on the way.
    setScale(2.0f, -2.0f);
    setRotation(-90.0f);
    auto* spin = engine::Spawn::create(engine::ScaleTo::create(kShowedViaStarDuration, 1.0f, -1.0f),
                                       engine::RotateTo::create(kShowedViaStarDuration, 0.0f));
    if (!spin) return;
    spin->setTag(kShowedViaStarActionTag);
    runAction(spin);
}

void GridCellNode::initStateAtPoint(const engine::Vec2& /*point*/) {}
