// The colour-blind mode on a live board: off by default and then the board
// is as it always was; on, every painted cell, clue and colour button of a
// puzzle of several colours carries its colour's glyph.

#include <cmath>

#include "engine/nodes/sprite.h"
#include "helpers/colour_glyph_sprite.h"
#include "models/colour_glyph.h"
#include "nodes/grid_cond_node.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// Row 0 is red, green; row 1 blank, blue: every clue a colour of its own.
constexpr const char* kColoured = "2304";
constexpr int kRedRowClue = 2000000;

class ColourBlindTest : public GameplayFixture {
protected:
    // Accepts null: the cast of a null pointer is null and gives an empty string. A missing glyph
    // can thus be compared like any other name.
    static std::string imageOf(const engine::Node* glyph) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(glyph);
        return sprite ? sprite->getImageName() : "";
    }
    static const engine::Node* glyphOf(const engine::Node* node) {
        return node ? node->getChildByTag(ColourGlyphSprite::kTag) : nullptr;
    }
    // The glyphs on the colour buttons of the draw column, in its order.
    static std::vector<std::string> toolGlyphs(const GameplayScene* screen) {
        // A button without a glyph adds an empty string and is not skipped, so the positions in
        // the list match those of the buttons.
        std::vector<std::string> found;
        for (const engine::Node* item : screen->getSecondaryToolsMenu()->getChildren()) found.push_back(imageOf(glyphOf(item)));
        return found;
    }
    GridCondNode* clue(const GameplayScene* screen, int tag) const {
        return dynamic_cast<GridCondNode*>(screen->getBoardLayer()->getChildByTag(tag));
    }
    // Paints the whole solution, one tool and one cell at a time. The grid reads row by row, so
    // the blank at (0, 1) is the third character of 2304.
    void paintAll(GameplayScene* screen) {
        screen->clickOnDrawTool(kDrawToolColor2);
        tapCell(screen, 0, 0);
        screen->clickOnDrawTool(kDrawToolColor3);
        tapCell(screen, 1, 0);
        screen->clickOnDrawTool(kDrawToolColor4);
        tapCell(screen, 1, 1);
        screen->clickOnDrawTool(kDrawToolEmpty);
        tapCell(screen, 0, 1);
        ASSERT_EQ(grid(screen), "2304");
    }
};

TEST_F(ColourBlindTest, OffByDefaultNothingCarriesAGlyph) {
    EXPECT_FALSE(OptionsManager::manager()->isColourBlindModeEnabled());
    GameplayScene* screen = open(2, 2, kColoured);
    ASSERT_NE(screen, nullptr);
    paintAll(screen);
    // A side of 0 stands for no glyphs on the cells; it is also what a puzzle of one colour gives
    // with the mode on.
    EXPECT_EQ(screen->getCellGlyphSide(), 0.0f);
    for (float y : {0.0f, 1.0f}) {
        for (float x : {0.0f, 1.0f}) EXPECT_EQ(screen->getCellNode(engine::Vec2(x, y))->getGlyphImage(), nullptr);
    }
    for (int tag : screen->getCondTags()) EXPECT_EQ(clue(screen, tag)->getGlyphImage(), nullptr) << tag;
    for (const std::string& glyph : toolGlyphs(screen)) EXPECT_EQ(glyph, "");
    // This button shows the colour tool in use: after paintAll it must be bare here, while with
    // the mode on it takes the glyph of the colour last chosen.
    EXPECT_EQ(glyphOf(screen->getMainToolsMenu()->getChildren()[2]), nullptr);
}

TEST_F(ColourBlindTest, OnPaintedCellsCluesAndColourButtonsCarryTheirGlyph) {
    // The tests set the option before they open the board and do not switch it on a board already
    // open.
    OptionsManager::manager()->setIsColourBlindModeEnabled(true);
    GameplayScene* screen = open(2, 2, kColoured);
    ASSERT_NE(screen, nullptr);
    paintAll(screen);
    auto cellGlyph = [screen](float x, float y) {
        // The glyph may be null, for the blank mark or an erased cell, and is then returned as an
        // empty name.
        const engine::Sprite* glyph = screen->getCellNode(engine::Vec2(x, y))->getGlyphImage();
        return glyph ? glyph->getImageName() : std::string();
    };
    EXPECT_EQ(cellGlyph(0, 0), ColourGlyphs::imageName(kDrawToolColor2));
    EXPECT_EQ(cellGlyph(1, 0), ColourGlyphs::imageName(kDrawToolColor3));
    EXPECT_EQ(cellGlyph(1, 1), ColourGlyphs::imageName(kDrawToolColor4));
    EXPECT_EQ(cellGlyph(0, 1), "") << "the blank mark has none";
    // Erased, the cell loses its glyph with its colour.
    screen->clickOnDrawTool(kDrawToolEraser);
    tapCell(screen, 0, 0);
    EXPECT_EQ(cellGlyph(0, 0), "");

    for (int tag : screen->getCondTags()) {
        GridCondNode* node = clue(screen, tag);
        // The expected glyph comes from the clue's own colour, so the check does not depend on the
        // order of the tags.
        EXPECT_EQ(imageOf(node->getGlyphImage()), ColourGlyphs::imageName(node->getColour())) << tag;
    }
    // The blank mark, the colours in order, the eraser and the ruler.
    EXPECT_EQ(toolGlyphs(screen),
              (std::vector<std::string>{"", ColourGlyphs::imageName(kDrawToolColor2),
                                        ColourGlyphs::imageName(kDrawToolColor3),
                                        ColourGlyphs::imageName(kDrawToolColor4), "", ""}));
    screen->clickOnDrawTool(kDrawToolColor3);
    EXPECT_EQ(imageOf(glyphOf(screen->getMainToolsMenu()->getChildren()[2])), ColourGlyphs::imageName(kDrawToolColor3));
}

TEST_F(ColourBlindTest, AStrokeUnderWayPreviewsItsColourWithTheGlyph) {
    OptionsManager::manager()->setIsColourBlindModeEnabled(true);
    GameplayScene* screen = open(2, 2, kColoured);
    ASSERT_NE(screen, nullptr);
    screen->clickOnDrawTool(kDrawToolColor3);
    press(cellWorld(screen, 0, 0));
    move(cellWorld(screen, 1, 0));
    // Has to be read while the finger is still down, as the preview belongs to a stroke that is
    // not finished. The release at the end closes the stroke.
    const engine::Sprite* preview = screen->getCellNode(engine::Vec2(1, 0))->getPreviewImage();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(imageOf(glyphOf(preview)), ColourGlyphs::imageName(kDrawToolColor3));
    release(cellWorld(screen, 1, 0));
}

TEST_F(ColourBlindTest, ACrossedOffClueDimsItsGlyphWithIt) {
    OptionsManager::manager()->setIsColourBlindModeEnabled(true);
    GameplayScene* screen = open(2, 2, kColoured);
    ASSERT_NE(screen, nullptr);
    GridCondNode* red = clue(screen, kRedRowClue);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(red->getGlyphImage(), nullptr);
    // Dims the node directly, without the model, so that the test covers just the clue and its
    // glyph. Enabling it again must bring back full opacity.
    red->disable();
    EXPECT_EQ(red->getGlyphImage()->getOpacity(), GridCondNode::kDisabledBackOpacity);
    red->enable();
    EXPECT_EQ(red->getGlyphImage()->getOpacity(), 255);
}

// The option alone is not enough. The solution uses a single colour, so there is nothing to tell
// apart and cells, clues and buttons stay bare.
TEST_F(ColourBlindTest, OnAOneColourPuzzleShowsNoGlyphs) {
    OptionsManager::manager()->setIsColourBlindModeEnabled(true);
    GameplayScene* screen = open(2, 2, "1001");
    ASSERT_NE(screen, nullptr);
    tapCell(screen, 0, 0);
    EXPECT_EQ(screen->getCellGlyphSide(), 0.0f);
    EXPECT_EQ(screen->getCellNode(engine::Vec2(0, 0))->getGlyphImage(), nullptr);
    for (int tag : screen->getCondTags()) EXPECT_EQ(clue(screen, tag)->getGlyphImage(), nullptr) << tag;
    for (const std::string& glyph : toolGlyphs(screen)) EXPECT_EQ(glyph, "");
}

TEST_F(ColourBlindTest, OnTheSmallestCellsAGlyphKeepsItsPixelsAndLeavesTheColourAround) {
    OptionsManager::manager()->setIsColourBlindModeEnabled(true);
    // 30 x 30 with a clue on every other cell: the board is shrunk far to fit.
    std::string solution;
    for (int y = 0; y < 30; ++y) {
        // Row 0 runs 2, 0, 4, 0, 2 and so on: single cells with blanks between them, 15 runs in
        // each line. That makes a board of 15 + 30 = 45 cells a side, with more than one colour so
        // that glyphs appear at all.
        for (int x = 0; x < 30; ++x) solution += (x + y) % 2 == 0 ? ((x / 2) % 2 == 0 ? '2' : '4') : '0';
    }
    GameplayScene* screen = open(30, 30, solution);
    ASSERT_NE(screen, nullptr);
    // Guards the premise: on a board shrunk less than this the minimum size might never come into
    // play.
    ASSERT_LT(screen->getMinScale(), 0.5f);
    tapCell(screen, 0, 0);
    const engine::Sprite* glyph = screen->getCellNode(engine::Vec2(0, 0))->getGlyphImage();
    ASSERT_NE(glyph, nullptr);
    const engine::Size own = glyph->getContentSize();
    const engine::Vec2 a = glyph->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = glyph->convertToWorldSpace(engine::Vec2(own.width, 0));
    // Both ends of the glyph's lower edge are taken to world space, so the distance includes the
    // scales of the glyph, the cell and the board.
    const float pixels = a.distance(b);
    const float cellPixels = screen->getCellSize() * screen->getMinScale();
    EXPECT_GE(pixels, ColourGlyphs::kCellGlyphMinPixels - 1e-3f) << cellPixels;
    // Half the cell would be smaller: the floor holds here, under the
    // ceiling of four fifths of the cell.
    EXPECT_LT(0.5f * cellPixels, ColourGlyphs::kCellGlyphMinPixels);
    // Together the three checks hold the glyph between its minimum in pixels and 0.8 of the cell;
    // 1e-3 allows for float rounding.
    EXPECT_LE(pixels, 0.8f * cellPixels + 1e-3f);
}

}  // namespace
