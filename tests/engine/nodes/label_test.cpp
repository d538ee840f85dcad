/*
 * Renders text labels into an off-screen target and judges them by counting coloured pixels, with
 * measured sizes and line counts beside it. Text or its shadow is coloured red so that the ink can
 * be told from the background, and screenBox turns a label's bounds into pixel rows to count in.
 * Labels that are just measured are never added to the tree. Thresholds are loose because exact
 * glyph shapes depend on the font rasteriser.
 */
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/nodes/label.h"
#include "engine/scene/node.h"
#include "tests/support/render_fixture.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::TextHAlignment;
using engine::TextVAlignment;

const char* kFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// The limits leave out faint anti-aliased edges: red at half coverage over black is about (128, 0,
// 0), which is lit but not red. White fails too, because its green and blue are high.
bool isRed(const Color4B& c) { return c.r > 150 && c.g < 90 && c.b < 90; }
bool isLit(const Color4B& c) { return c.r > 40 || c.g > 40 || c.b > 40; }

class LabelTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        root_ = engine::Node::create();
        root_->retain();
    }
    void TearDown() override {
        root_->release();
        RenderFixture::TearDown();
    }
    Label* add(Label* label, float x, float y) {
        // Fatal gtest assertions need a function returning void, so this one records the failure
        // and returns null; callers assert on the result before using the label.
        EXPECT_NE(label, nullptr);
        if (!label) return nullptr;
        label->setPosition(x, y);
        root_->addChild(label);
        return label;
    }
    // The label's box on the screen, in pixel rows from the top.
    struct Box {
        int x0, y0, x1, y1;
    };
    Box screenBox(const Label& label) const {
        // World y grows upward and rows grow downward, so the top row comes from the highest y. In
        // a target 240 high, a box of x 40..280 and y 30..210 gives x0 40, y0 30, x1 281, y1 211,
        // the last two exclusive. It holds for a direct child of root_ while root_ is neither
        // moved nor scaled.
        const engine::Rect r = label.getBoundingBox();
        return {static_cast<int>(r.getMinX()), height() - static_cast<int>(r.getMaxY()),
                static_cast<int>(r.getMaxX()) + 1, height() - static_cast<int>(r.getMinY()) + 1};
    }
    int redInside(const Box& b) const { return countPixels(b.x0, b.y0, b.x1, b.y1, isRed); }
    int redEverywhere() const { return countPixels(0, 0, width(), height(), isRed); }

    engine::Node* root_ = nullptr;
};

TEST_F(LabelTest, GlyphsAppearInsideTheBoxOnly) {
    Label* label = add(Label::createWithTTF("Hello", kFont, 32), 160, 120);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 0, 0, 255));
    EXPECT_GT(label->getContentSize().width, 40);
    EXPECT_GT(label->getContentSize().height, 20);
    drawNode(root_);
    const Box box = screenBox(*label);
    EXPECT_GT(redInside(box), 50);
    // Equal counts mean that no red pixel fell outside the box.
    EXPECT_EQ(redEverywhere(), redInside(box));
}

TEST_F(LabelTest, CyrillicTextDrawsGlyphs) {
    Label* latin = Label::createWithTTF("Ok", kFont, 28);
    // In UTF-8 the nine Cyrillic letters take two bytes each, so these 11 characters, comma and
    // space included, are 20 bytes.
    Label* cyrillic = add(Label::createWithTTF("Привет, мир", kFont, 28), 160, 120);
    ASSERT_TRUE(latin && cyrillic);
    cyrillic->setTextColor(Color4B(255, 0, 0, 255));
    // Eleven letters are wider than two.
    EXPECT_GT(cyrillic->getContentSize().width, latin->getContentSize().width * 3);
    drawNode(root_);
    EXPECT_GT(redInside(screenBox(*cyrillic)), 100);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapInsideDimensions) {
    Label* single = Label::createWithTTF("one", kFont, 20);
    Label* two = Label::createWithTTF("one\ntwo", kFont, 20);
    // A height of 0 with a width set wraps the text without fixing how tall it gets.
    Label* wrapped = Label::createWithTTF("several short words wrap here", kFont, 20, engine::Size(90, 0));
    Label* fixed = Label::createWithTTF("x", kFont, 20, engine::Size(200, 100));
    Label* longWord = Label::createWithTTF("Unbreakablewordthatisverylong", kFont, 20, engine::Size(60, 0));
    ASSERT_TRUE(single && two && wrapped && fixed && longWord);
    EXPECT_EQ(single->getLineCount(), 1);
    EXPECT_EQ(two->getLineCount(), 2);
    EXPECT_NEAR(two->getContentSize().height, 2 * single->getContentSize().height, 1.0f);
    // The wrapped label reports the width it was given, 90, and not that of its longest line. The
    // fixed one likewise stays 200 by 100 around a single letter, and a word with no spaces has to
    // be split inside to reach three lines.
    EXPECT_GE(wrapped->getLineCount(), 3);
    EXPECT_EQ(wrapped->getContentSize().width, 90);
    EXPECT_EQ(fixed->getContentSize(), engine::Size(200, 100));
    EXPECT_GE(longWord->getLineCount(), 3);
}

TEST_F(LabelTest, AlignsInsideFixedDimensions) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int column;  // 0 left, 1 centre, 2 right third of the box
        int row;     // 0 top, 1 centre, 2 bottom third
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, 1, 1},
        {TextHAlignment::Right, TextVAlignment::Bottom, 2, 2},
    };
    for (const Case& c : cases) {
        // Ink from the previous case would otherwise be counted in this one.
        root_->removeAllChildren();
        Label* label = add(Label::createWithTTF("ab", kFont, 24, engine::Size(240, 180), c.h, c.v), 160, 120);
        ASSERT_NE(label, nullptr);
        label->setTextColor(Color4B(255, 0, 0, 255));
        drawNode(root_);
        // The box spans (40..280, 30..210) on the screen; find the third with ink.
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                const int n = countPixels(40 + col * 80, 30 + row * 60, 40 + (col + 1) * 80, 30 + (row + 1) * 60, isRed);
                // The 240 by 180 box is cut into nine cells of 80 by 60; column 2, row 2 is
                // 200..280 by 150..210. Comparing two booleans checks both that the expected cell
                // has ink and that the other eight have none.
                EXPECT_EQ(n > 0, col == c.column && row == c.row) << "cell " << col << "," << row;
            }
        }
    }
}

TEST_F(LabelTest, ShadowIsDrawnOffsetUnderTheText) {
    Label* label = add(Label::createWithTTF("I", kFont, 60), 160, 120);
    ASSERT_NE(label, nullptr);
    label->setTextColor(Color4B(255, 255, 255, 255));
    // The offset is in world units with y upward, so (12, -12) moves the shadow right and down.
    // The text is white, which isRed rejects, so the red pixels counted below belong to the
    // shadow.
    label->enableShadow(Color4B(255, 0, 0, 255), engine::Size(12, -12), 0);
    drawNode(root_);
    const Box box = screenBox(*label);
    // The shadow peeks out to the right of and below the glyph.
    const int right = countPixels(box.x0, box.y0, box.x1 + 14, box.y1 + 14, isRed);
    EXPECT_GT(right, 30);
    // The shadow is the glyph moved 12 to the right, so no red may start before box.x0 + 12. In
    // the count above, the extra 14 is that offset with two pixels to spare.
    EXPECT_EQ(countPixels(0, 0, box.x0 + 12, height(), isRed), 0);
    label->disableShadow();
    drawNode(root_);
    EXPECT_EQ(redEverywhere(), 0);
}

TEST_F(LabelTest, OpacityAndTextChangesRedraw) {
    Label* label = add(Label::createWithTTF("Wide", kFont, 32), 160, 120);
    ASSERT_NE(label, nullptr);
    label->setColor(engine::Color3B(255, 0, 0));
    drawNode(root_);
    const int before = redEverywhere();
    const float width = label->getContentSize().width;
    label->setString("Wide Wide");
    // The size already follows the new string before anything is drawn.
    EXPECT_GT(label->getContentSize().width, width * 1.5f);
    drawNode(root_);
    // Twice the word should give about twice the ink; half as much again is asked for, to leave
    // room for rasteriser differences.
    EXPECT_GT(redEverywhere(), before * 3 / 2);
    label->setOpacity(0);
    drawNode(root_);
    EXPECT_EQ(countPixels(0, 0, width, height(), isLit), 0);
}

TEST_F(LabelTest, ScaledLabelsStayCrisp) {
    // A label scaled up 4 times is drawn from a texture made at that size: the
    // stroke of an "l" keeps full-intensity pixels across its width.
    Label* label = add(Label::createWithTTF("l", kFont, 12), 160, 120);
    ASSERT_NE(label, nullptr);
    label->setColor(engine::Color3B(255, 0, 0));
    label->setScale(4);
    drawNode(root_);
    const Box box = screenBox(*label);
    // The test is much stricter than isRed: the blended pixels of an enlarged small texture would
    // mostly fall short of 250.
    EXPECT_GT(countPixels(box.x0, box.y0, box.x1, box.y1, [](const Color4B& c) { return c.r > 250 && c.g < 5; }), 60);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel) {
    Label* label = add(Label::createWithTTF("text", tempDir() + "no-font.ttf", 20), 160, 120);
    // A missing font still gives a label, one of zero width that can be placed in the tree and
    // drawn without leaving a mark.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize().width, 0);
    drawNode(root_);
    EXPECT_EQ(countPixels(0, 0, width(), height(), isLit), 0);
}

TEST_F(LabelTest, InspectorGetsTextFontAndSize) {
    struct Fields : engine::NodeInspector {
        std::map<std::string, std::string> text;
        std::map<std::string, double> numbers;
        // Values are filed by key and type. A C string passed as a value would pick the bool
        // overload, since that conversion ranks above one to std::string, and would be dropped
        // here. A key that was never reported reads back as an empty string or 0, so it fails the
        // comparison.
        void field(const char* key, const std::string& value) override { text[key] = value; }
        void field(const char* key, double value) override { numbers[key] = value; }
        void field(const char*, bool) override {}
    } fields;
    Label* label = Label::createWithTTF("Score", kFont, 22);
    ASSERT_NE(label, nullptr);
    label->inspect(fields);
    EXPECT_EQ(fields.text["text"], "Score");
    EXPECT_EQ(fields.text["font"], kFont);
    EXPECT_EQ(fields.numbers["fontSize"], 22);
}

}  // namespace

TEST_F(LabelTest, ScaledLabelWithoutDimensionsKeepsItsOneLine) {
    // At 1.25 times the pixel size rounds, and a line can come out a pixel
    // wider than the scaled content; it must still be one line across the box.
    const std::string font = std::string(TESSARINE_ASSETS_DIR) + "/fonts/Sevenet 7 Cyr.ttf";
    // The line is too long for the usual target once enlarged, so this test draws into a wider one
    // and centres the label at 320.
    createTarget(640, 240);
    // Font size 22 becomes 27.5, 33 and 16.5 at these scales, so two of the three need rounding.
    for (const float scale : {1.25f, 1.5f, 0.75f}) {
        SCOPED_TRACE(scale);
        root_->removeAllChildren();
        Label* label = add(Label::createWithTTF("Collect rewards everyday", font, 22), 320, 120);
        ASSERT_NE(label, nullptr);
        label->setColor(engine::Color3B(255, 0, 0));
        label->setScale(scale);
        ASSERT_EQ(label->getLineCount(), 1);
        drawNode(root_);
        const Box box = screenBox(*label);
        // These start as an empty range: if no red pixel is found, right - left is negative and
        // the check below fails.
        int left = width(), right = -1;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                if (!isRed(pixelAt(x, y))) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // The ink must span more than 85 percent of the box, for example over 340 of 400 pixels. A
        // line broken in two while drawing would fall short even though getLineCount still says 1.
        EXPECT_GT(right - left, (box.x1 - box.x0) * 85 / 100);
    }
}
