/*
 * Draws single tutorial pages with WikiPage and checks the result: controls, titles, board,
 * legend, the link to more samples and the fit of the texts. drawPage() puts a page on a bare
 * PageScreen instead of the gameplay screen, so what is found comes from the page drawing itself.
 * Expected texts are read from a second ModelLevel set to the same page. Language and options must
 * be set before drawPage(), because a page already drawn is not expected to follow them.
 */
#include "scenes/wiki_page.h"

#include <gtest/gtest.h>

#include "engine/nodes/sprite.h"
#include "engine/services/device.h"
#include "helpers/colour_glyph_sprite.h"
#include "managers/options_manager.h"
#include "models/colour_glyph.h"
#include "scenes/dummy_scene.h"
#include "tests/scenes/screens/screens_fixture.h"

namespace {

// An otherwise empty screen for the page to be drawn on.
class PageScreen : public DummyScene {
public:
    static PageScreen* create() {
        auto* screen = new PageScreen();
        // init() runs while the arguments are evaluated, so its answer is known before the screen
        // is handed over.
        return engine::autoreleasedOrNull(screen, screen->init());
    }
};

class WikiPageTest : public ScreensFixture {
protected:
    // Draws the page on a bare screen and shows it; the page's answer.
    bool drawPage(int page) {
        ModelLevel model;
        model.initForWiki(page);
        PageScreen* screen = PageScreen::create();
        screen->onCreate();
        // Drawing happens before the screen is added to a scene. The answer says whether this page
        // has a board, which is true for pages 1 to 8.
        const bool board = WikiPage::drawNavigationsAndData(screen, model);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        show(scene);
        return board;
    }
    // Compares whole strings, line breaks included; a label that only contains `text` does not
    // match.
    bool hasText(const std::string& text) const {
        const auto shown = texts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
};

TEST_F(WikiPageTest, EveryPageHasItsControlsTitleAndBoard) {
    struct Case {
        int page;
        bool left, right, link, board;
        const char* title;  // null: none
    };
    // The first page has no way back and the last no way forward. Only the last has the link, and
    // only pages 1 to 7 carry a numbered title.
    const Case cases[] = {
        {0, false, true, false, false, nullptr},
        {1, true, true, false, true, "How to Solve Puzzle\nStep 1 / 7"},
        {2, true, true, false, true, "How to Solve Puzzle\nStep 2 / 7"},
        {3, true, true, false, true, "How to Solve Puzzle\nStep 3 / 7"},
        {4, true, true, false, true, "How to Solve Puzzle\nStep 4 / 7"},
        {5, true, true, false, true, "How to Solve Puzzle\nStep 5 / 7"},
        {6, true, true, false, true, "How to Solve Puzzle\nStep 6 / 7"},
        {7, true, true, false, true, "How to Solve Puzzle\nStep 7 / 7"},
        {8, true, true, false, true, nullptr},
        {9, true, false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        EXPECT_EQ(drawPage(c.page), c.board);
        EXPECT_NE(buttonOf("tools/tool-close.png"), nullptr);
        EXPECT_EQ(buttonOf("tools/tool-arrow-left.png") != nullptr, c.left);
        EXPECT_EQ(buttonOf("tools/tool-arrow-right.png") != nullptr, c.right);
        EXPECT_EQ(buttonOf("tools/tool-menu.png") != nullptr, c.link);
        EXPECT_EQ(hasText("MORE\nSAMPLES"), c.link);
        bool anyTitle = false;
        // rfind() from position 0 can match only at the start, so this is a prefix test. It
        // catches a title with a wrong step number on pages that should have none.
        for (const std::string& text : texts()) anyTitle |= text.rfind("How to Solve Puzzle", 0) == 0;
        EXPECT_EQ(anyTitle, c.title != nullptr);
        if (c.title != nullptr) {
            EXPECT_TRUE(hasText(c.title));
        }
        ModelLevel model;
        model.initForWiki(c.page);
        // A page without a text of its own has nothing to look for.
        if (!model.getWikiText().empty()) {
            EXPECT_TRUE(hasText(model.getWikiText()));
        }
    }
}

TEST_F(WikiPageTest, TheArrowsSitInTheLowerCornersAndCloseTopLeft) {
    // A middle page, which has both arrows; the lambda below relies on finding each button.
    drawPage(4);
    const auto centre = [this](const char* image) {
        NodedSprite* button = buttonOf(image);
        const engine::Size s = button->getContentSize();
        return button->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    };
    // Each centre is 50 units from its two edges of the 960 x 640 screen: 640 - 50 = 590 and 960 -
    // 50 = 910.
    EXPECT_EQ(centre("tools/tool-close.png"), engine::Vec2(50, 590));
    EXPECT_EQ(centre("tools/tool-arrow-left.png"), engine::Vec2(50, 50));
    EXPECT_EQ(centre("tools/tool-arrow-right.png"), engine::Vec2(910, 50));
}

TEST_F(WikiPageTest, TheLastPageShowsTheLegendOfEveryTool) {
    drawPage(9);
    for (const char* image : {"tools/tool-point0.png", "tools/tool-point1.png", "tools/tool-point2.png",
                              "tools/tool-point3.png", "tools/tool-eraser.png", "tools/tool-undo.png",
                              "tools/tool-hint-size1.png", "tools/tool-hint-size2.png", "tools/tool-hint-size3.png",
                              "tools/tool-rule.png", "tools/tool-chessgrid.png", "tools/tool-zoom-out.png",
                              "tools/tool-zoom-n-move.png", "tools/tool-zoom-in.png", "tools/tool-marksgrid.png"}) {
        // Exactly one, so a tool drawn twice fails just like a missing one.
        EXPECT_EQ(spritesOf(image).size(), 1u) << image;
    }
    EXPECT_EQ(spritesOf("tools/tool-empty.png").size(), 6u);
    for (const char* caption : {"Mark cell as empty", "Clear cell", "Undo one or\nfew steps", "Zoom\nin", "Move\nfield"}) {
        EXPECT_TRUE(hasText(caption)) << caption;
    }
    // The three rows stand 180 units apart around a point 16 units above the centre.
    const float rows[] = {spritesOf("tools/tool-point0.png").front()->getParent()->getParent()->getPositionY(),
                          spritesOf("tools/tool-undo.png").front()->getParent()->getParent()->getPositionY(),
                          spritesOf("tools/tool-chessgrid.png").front()->getParent()->getParent()->getPositionY()};
    // The sprite's parent is its button, and the node above that carries the row's height: 516,
    // 336 and 156 from top to bottom.
    EXPECT_FLOAT_EQ(rows[0], 320 + 196);
    EXPECT_FLOAT_EQ(rows[1], 320 + 16);
    EXPECT_FLOAT_EQ(rows[2], 320 - 164);
}

TEST_F(WikiPageTest, TheLegendsColoursCarryTheirGlyphsInTheColourBlindMode) {
    auto glyphOf = [this](const char* swatch) -> std::string {
        const auto found = spritesOf(swatch);
        // "missing" keeps an absent swatch apart from one without a glyph. Otherwise the checks
        // against an empty string would pass with no swatch on the page.
        if (found.size() != 1u) return "missing";
        // The swatch picture's button holds the glyph.
        const engine::Node* glyph = found.front()->getParent()->getChildByTag(ColourGlyphSprite::kTag);
        return glyph ? static_cast<const engine::Sprite*>(glyph)->getImageName() : "";
    };
    drawPage(9);
    EXPECT_EQ(glyphOf("tools/tool-point2.png"), "");
    OptionsManager::manager()->setIsColourBlindModeEnabled(true);
    // Drawn again, because the glyphs are expected on a page built after the mode is switched on.
    drawPage(9);
    EXPECT_EQ(glyphOf("tools/tool-point0.png"), "") << "the blank mark has none";
    EXPECT_EQ(glyphOf("tools/tool-point1.png"), ColourGlyphs::imageName(kDrawToolColor1));
    EXPECT_EQ(glyphOf("tools/tool-point2.png"), ColourGlyphs::imageName(kDrawToolColor2));
    EXPECT_EQ(glyphOf("tools/tool-point3.png"), ColourGlyphs::imageName(kDrawToolColor3));
    EXPECT_EQ(glyphOf("tools/tool-eraser.png"), "");
}

TEST_F(WikiPageTest, TheLinkOpensMoreSamplesInThePlayersLanguage) {
    // The space in the version shows that the value is escaped in the address: "2.4 beta" becomes
    // 2.4%20beta.
    phone->answers["getApplicationVersion"] = "2.4 beta";
    struct Case {
        const char* language;
        const char* query;
    };
    for (const Case& c : {Case{"en", "?lang=en&uver=2.4%20beta"}, Case{"ru", "?lang=ru&uver=2.4%20beta"}}) {
        engine::Device::setLanguageOverride(c.language);
        OptionsManager::manager()->init();
        EXPECT_EQ(WikiPage::moreSamplesUrl(), "http://127.0.0.1:9/appts/howtoplayMore" + std::string(c.query));
    }
    // The loop ended with Russian, so the link tapped on this page must carry lang=ru.
    drawPage(9);
    // Forgets the calls recorded so far, so the one openURL found below belongs to the tap.
    phone->calls.clear();
    ASSERT_TRUE(tapImage("tools/tool-menu.png"));
    const auto opened = phone->callsOf("openURL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args[0], "http://127.0.0.1:9/appts/howtoplayMore?lang=ru&uver=2.4%20beta");
}

TEST_F(WikiPageTest, EveryPageTextFitsItsBoxInBothLanguages) {
    for (const char* language : {"en", "ru"}) {
        ASSERT_TRUE(engine::Device::setLanguageOverride(language));
        // Resets the managers so that the next page and the model's text both come out in the new
        // language.
        GameObjects::resetAll();
        for (int page = 0; page <= 8; ++page) {
            SCOPED_TRACE(std::string(language) + " page " + std::to_string(page));
            drawPage(page);
            ModelLevel model;
            model.initForWiki(page);
            // Finds the label by the full page text. One match is required, since the measurements
            // below rely on having the right label.
            const std::vector<engine::Node*> found = findAll([&model](const engine::Node& node) {
                const auto* label = dynamic_cast<const engine::Label*>(&node);
                return label != nullptr && label->getString() == model.getWikiText();
            });
            ASSERT_EQ(found.size(), 1u);
            const auto* text = static_cast<engine::Label*>(found.front());
            const engine::Size box = text->getDimensions();
            // The same text and size with a free height is as tall as its lines.
            engine::Label* lines = engine::Label::createWithTTF(text->getString(), text->getFontFile(),
                                                                text->getFontSize(), engine::Size(box.width, 0));
            ASSERT_NE(lines, nullptr);
            // `lines` has the same width and a free height, so it grows with each wrapped line. If
            // it is taller than the fixed box, the text on the page would not fit.
            EXPECT_LE(lines->getContentSize().height, box.height);
            // Keeps a text from being made to fit by shrinking it below size 20.
            EXPECT_GE(text->getFontSize(), Dim::FS(20)) << "still readable";
        }
    }
}

TEST_F(WikiPageTest, TitlesOnlyForTheSolvingSteps) {
    EXPECT_EQ(WikiPage::titleForPage(3), "How to Solve Puzzle\nStep 3 / 7");
    // Covers both the real pages without a title (0, 8 and 9) and numbers outside the tutorial (-1
    // and 10).
    for (int page : {-1, 0, 8, 9, 10}) EXPECT_EQ(WikiPage::titleForPage(page), "") << page;
}

}  // namespace
