/*
 * A label is laid out twice: relayout measures it at the nominal font size to set the content
 * size, and rebuildTexture lays it out again at screen size to make the pixels. Setters that can
 * move line breaks call relayout at once, while those that change only the look just set
 * textureDirty_. The texture is made lazily in draw, where the on-screen scale is known, and is
 * stretched over quad_, so content size does not depend on zoom.
 */
#include "engine/nodes/label.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/internal/font_cache.h"
#include "engine/nodes/internal/text_raster.h"
#include "engine/scene/render_context.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Limits texture size: beyond it the picture is stretched instead of rasterised larger.
constexpr float kMaxPixelSize = 512.0f;

// How much the node is magnified on the screen.
float screenScale(const AffineTransform& t) { return std::sqrt(std::fabs(t.determinant())); }

}  // namespace

Label* Label::create() {
    auto* label = new Label();
    return autoreleasedOrNull(label, label->init());
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) return nullptr;
    // The fields are set directly instead of through the setters, so the layout runs once and not
    // for each value.
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->style_.boxWidth = std::max(0.0f, dimensions.width);
    label->style_.boxHeight = std::max(0.0f, dimensions.height);
    label->style_.hAlign = hAlignment;
    label->style_.vAlign = vAlignment;
    label->relayout();
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Label::~Label() {
    if (texture_) texture_->release();
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == fontFile_) return;
    fontFile_ = fontFile;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    style_.boxWidth = std::max(0.0f, width);
    style_.boxHeight = std::max(0.0f, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == style_.hAlign && v == style_.vAlign) return;
    style_.hAlign = h;
    style_.vAlign = v;
    // Alignment moves lines inside the box but changes neither their breaks nor the content size,
    // so no relayout is needed.
    textureDirty_ = true;
}

void Label::setTextColor(const Color4B& color) {
    if (color == style_.color) return;
    style_.color = color;
    // The node's own colour follows the text colour, so both report the same RGB.
    color_ = color.rgb();
    textureDirty_ = true;
}

void Label::setColor(const Color3B& color) { setTextColor(Color4B(color, style_.color.a)); }

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    style_.shadow = true;
    style_.shadowColor = color;
    // Offset and blur are kept outside style_ in label units; rebuildTexture writes their scaled
    // values into its copy of the style.
    shadowOffset_ = Vec2(offset.width, offset.height);
    shadowBlur_ = static_cast<float>(std::max(0, blurRadius));
    textureDirty_ = true;
}

void Label::disableShadow() {
    if (!style_.shadow) return;
    style_.shadow = false;
    textureDirty_ = true;
}

void Label::relayout() {
    // The font pointer is used only within this call, since a later request to the cache may close
    // the font.
    TTF_Font* font = FontCache::instance().font(fontFile_, static_cast<int>(std::lround(std::min(fontSize_, kMaxPixelSize))));
    const TextLayout layout = layoutText(font, text_, style_);
    lineCount_ = static_cast<int>(layout.lines.size());
    if (text_.empty() && style_.boxWidth <= 0) {
        setContentSize(Size(0, style_.boxHeight));
    } else {
        setContentSize(Size(static_cast<float>(layout.boxWidth), static_cast<float>(layout.boxHeight)));
    }
    textureDirty_ = true;
}

void Label::rebuildTexture(float scale) {
    // Both are recorded before anything can fail, so a label whose font is missing does not retry
    // on each frame, only after a change or a new scale.
    textureDirty_ = false;
    builtScale_ = scale;
    // Dropped ahead of the early returns, so a label that has become empty does not go on showing
    // its old text.
    if (texture_) {
        texture_->release();
        texture_ = nullptr;
    }
    if (text_.empty() || fontSize_ <= 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;

    const float pixelSize = std::min(fontSize_ * scale, kMaxPixelSize);
    // Differs from scale once the cap applies: size 40 at scale 20 would need 800 pixels, is held
    // to 512, and s becomes 12.8. The box and the shadow must use s to match the glyphs.
    const float s = pixelSize / fontSize_;  // the scale actually used
    TTF_Font* font = FontCache::instance().font(fontFile_, static_cast<int>(std::lround(pixelSize)));
    if (!font) return;

    TextStyle scaled = style_;
    // A fixed box at screen size is the content box, so text wraps and aligns
    // the way the content size promises. Without one the text keeps its own
    // lines: at another pixel size a line may come out a pixel wider than the
    // scaled content, and must not wrap for that.
    scaled.boxWidth = style_.boxWidth > 0 ? contentSize_.width * s : 0.0f;
    scaled.boxHeight = style_.boxHeight > 0 ? contentSize_.height * s : 0.0f;
    scaled.shadowOffset = shadowOffset_ * s;
    scaled.shadowBlur = shadowBlur_ * s;
    const TextLayout layout = layoutText(font, text_, scaled);
    const TextPicture picture = rasteriseText(font, layout, scaled);
    if (picture.width <= 0 || picture.height <= 0) return;
    texture_ = Texture::createWithPixels(picture.width, picture.height, picture.rgba.data());
    if (!texture_) return;
    // This reference is given back by the next rebuild or by the destructor.
    texture_->retain();
    // The texture is a little larger or smaller than content * s after rounding;
    // stretch its box part onto the content box exactly.
    const float kx = contentSize_.width / static_cast<float>(layout.boxWidth);
    const float ky = contentSize_.height / static_cast<float>(layout.boxHeight);
    // The origin is negative where a shadow reaches left of or below the box. For content 100
    // wide, a 200-pixel box, boxLeft 8 and a picture 216 wide, kx is 0.5, so the quad starts at -4
    // and is 108 wide.
    quad_ = Rect(-picture.boxLeft * kx, -picture.boxBottom * ky, picture.width * kx, picture.height * ky);
}

void Label::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    // The square root of the area factor, so a node stretched 4 times in x and not in y counts as
    // 2. A node squashed to no area gives 0 and is not drawn.
    const float scale = screenScale(nodeToWorld);
    if (scale <= 0.0f || text_.empty()) return;
    // Rebuild when the on-screen size drifts by more than a percent.
    if (textureDirty_ || std::fabs(scale - builtScale_) > builtScale_ * 0.01f) rebuildTexture(scale);
    if (!texture_) return;
    // White, because the text and shadow colours are already in the pixels; only the opacity is
    // applied here.
    const Color4B color(255, 255, 255, getDisplayedOpacity());
    // The picture's rows run from the top while node space is y-up, so the bottom corners take v =
    // 1.
    const Vertex quad[4] = {
        {nodeToWorld.apply(Vec2(quad_.getMinX(), quad_.getMinY())), Vec2(0, 1), color},
        {nodeToWorld.apply(Vec2(quad_.getMaxX(), quad_.getMinY())), Vec2(1, 1), color},
        {nodeToWorld.apply(Vec2(quad_.getMinX(), quad_.getMaxY())), Vec2(0, 0), color},
        {nodeToWorld.apply(Vec2(quad_.getMaxX(), quad_.getMaxY())), Vec2(1, 0), color},
    };
    context.drawQuad(texture_, quad);
}

void Label::inspect(NodeInspector& inspector) const {
    Node::inspect(inspector);
    inspector.field("text", text_);
    inspector.field("font", fontFile_);
    inspector.field("fontSize", static_cast<double>(fontSize_));
}

}  // namespace engine
