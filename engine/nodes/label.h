#pragma once

// Text drawn with a TrueType font (UTF-8, Cyrillic included). The text is
// rasterised into a texture at the size it finally covers on the screen, so
// it stays crisp under the root layer's scale and the board's zoom; the
// texture is rebuilt only when the text, the font, the box, the colours or
// that on-screen size change.
//
// Without fixed dimensions the content size is the box of the text; with
// them it is the dimensions, and lines wrap at the fixed width. Labels are
// anchored at their centre.

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/nodes/text_style.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

class Label : public Node {
public:
    static Label* create();
    // Null only when the node cannot be made; a missing font gives an empty
    // label (one log line), so a screen still comes up.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::zero(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(style_.boxWidth, style_.boxHeight); }
    void setAlignment(TextHAlignment h) { setAlignment(h, style_.vAlign); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, style_.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(style_.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    // The glyphs' colour; its alpha multiplies the node's opacity.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return style_.color; }
    // The same as the text colour's RGB, so tinting a label recolours its text.
    void setColor(const Color3B& color) override;

    // A shadow under the text: colour with alpha, offset (y-up) and blur
    // radius in the label's units.
    void enableShadow(const Color4B& color, const Size& offset, int blurRadius = 0);
    void disableShadow();
    bool isShadowEnabled() const { return style_.shadow; }

    // Lines after layout at the nominal size (tests, callers that size boxes).
    int getLineCount() const { return lineCount_; }

    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
    void inspect(NodeInspector& inspector) const override;

protected:
    Label() = default;

private:
    void relayout();
    void rebuildTexture(float scale);

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    TextStyle style_;       // in label units
    Vec2 shadowOffset_;
    float shadowBlur_ = 0;
    int lineCount_ = 0;

    Texture* texture_ = nullptr;  // retained
    bool textureDirty_ = true;
    float builtScale_ = 0;
    Rect quad_;                   // where the texture lies, in label units
};

}  // namespace engine
