/*
 * Checks label creation and text fitting with the fonts the labels load. The creation tests read a
 * new label's properties back, while the fitting tests build a label at size 20, let the helper
 * shrink it and then measure the outcome. Fitting may lower the font size but has to leave the
 * string and the box dimensions as they were, and a null label has to be tolerated.
 */
#include "helpers/helper_label.h"

#include <gtest/gtest.h>

#include "engine/nodes/label.h"
#include "tests/support/ui_fixture.h"

namespace {

using HelperLabelTest = UiFixture;

TEST_F(HelperLabelTest, PlainAndBoldLabelsAreBlackAndCentred) {
    const struct {
        engine::Label* (*make)(const std::string&, float, const engine::Size&);
        const char* font;
    } cases[] = {{&HelperLabel::create, "fonts/Arial.ttf"}, {&HelperLabel::createBold, "fonts/Arial Bold.ttf"}};
    for (const auto& c : cases) {
        engine::Label* label = c.make("Stars", 20, engine::Size(200, 50));
        ASSERT_NE(label, nullptr) << c.font;
        EXPECT_EQ(label->getString(), "Stars");
        EXPECT_EQ(label->getFontFile(), c.font);
        EXPECT_FLOAT_EQ(label->getFontSize(), 20);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(0, 0, 0, 255));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
        EXPECT_EQ(label->getDimensions(), engine::Size(200, 50));
        // Without fixed dimensions a loaded font gives the text a box.
        EXPECT_GT(c.make("Stars", 20, engine::Size::zero())->getContentSize().width, 0) << c.font;
    }
}

// A size of 0 and a left-out size both fall back to what Dim::FS(32) yields. The first line pins
// that to 64 under the fixture's scale, so a changed scale stops the test there instead of looking
// like a label fault.
TEST_F(HelperLabelTest, SizeZeroMeansTheStandardScaledSize) {
    ASSERT_FLOAT_EQ(Dim::FS(32), 64);
    EXPECT_FLOAT_EQ(HelperLabel::create("a")->getFontSize(), 64);
    EXPECT_FLOAT_EQ(HelperLabel::createBold("a", 0)->getFontSize(), 64);
}

TEST_F(HelperLabelTest, FittingShrinksOnlyATextWiderThanItsRoom) {
    const float natural = HelperLabel::create("Забрать", 20)->getContentSize().width;
    ASSERT_GT(natural, 0);
    // Room equal to the natural width is the boundary case and must leave the font alone; 0.6 of
    // it has to force a smaller one.
    const struct {
        float room;
        bool shrinks;
    } cases[] = {{natural * 2, false}, {natural, false}, {natural * 0.6f, true}};
    for (const auto& c : cases) {
        engine::Label* label = HelperLabel::create("Забрать", 20);
        HelperLabel::fitToWidth(label, c.room);
        EXPECT_EQ(label->getString(), "Забрать");
        // Half a unit of slack allows for glyph widths that don't scale exactly with the font
        // size.
        EXPECT_LE(label->getContentSize().width, c.room + 0.5f) << c.room;
        EXPECT_EQ(label->getFontSize() < 20, c.shrinks) << c.room;
    }
    HelperLabel::fitToWidth(nullptr, 10);
}

TEST_F(HelperLabelTest, FittingABoxShrinksOnlyATextTallerThanIt) {
    const std::string text = "Строка 2: сумма длин закрашенных групп и одной пустой ячейки равна ширине поля.";
    const struct {
        float boxHeight;
        bool shrinks;
    } cases[] = {{400, false}, {40, true}};
    for (const auto& c : cases) {
        engine::Label* label = HelperLabel::create(text, 20, engine::Size(200, c.boxHeight));
        HelperLabel::fitToBox(label);
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getDimensions(), engine::Size(200, c.boxHeight));
        EXPECT_EQ(label->getFontSize() < 20, c.shrinks) << c.boxHeight;
        // The fitted label keeps its fixed box, so its own height can't reveal an overflow. A
        // second label with the final font size and height 0 wraps at the same width of 200 and
        // grows to the height the text needs.
        engine::Label* lines = HelperLabel::create(text, label->getFontSize(), engine::Size(200, 0));
        EXPECT_LE(lines->getContentSize().height, c.boxHeight) << c.boxHeight;
    }
    HelperLabel::fitToBox(HelperLabel::create(text, 20));  // no box: nothing to fit
    HelperLabel::fitToBox(nullptr);
}

}  // namespace
