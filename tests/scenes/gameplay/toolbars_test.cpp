// The gameplay toolbars: which buttons each group shows and how pressing
// them changes the screen.

#include "engine/nodes/sprite.h"
#include "tests/scenes/gameplay/gameplay_fixture.h"

namespace {

// The pictures of a column's buttons, top to bottom.
std::vector<std::string> imagesOf(const engine::Node* column) {
    std::vector<std::string> images;
    if (column == nullptr) return images;
    std::vector<const engine::Node*> items(column->getChildren().begin(), column->getChildren().end());
    // Sorts a copy, because children need not be stored in screen order. Y grows upwards, so the
    // largest comes first and index 0 is the top button.
    std::sort(items.begin(), items.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getPositionY() > b->getPositionY();
    });
    for (const engine::Node* item : items) {
        const auto* button = dynamic_cast<const NodedSprite*>(item);
        // An item without a picture still adds an entry, so the indexes used by the tests keep
        // matching the positions in the column.
        images.push_back(button && button->getSprite() ? button->getSprite()->getImageName() : "?");
    }
    return images;
}

class ToolbarsTest : public GameplayFixture {};

TEST_F(ToolbarsTest, ABlackAndWhitePuzzleWithBlankCellsOffersBlankAndBlack) {
    GameplayScene* screen = open(2, 2, "1001");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getDrawTool(), kDrawToolColor1);
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenu()),
              (std::vector<std::string>{"tools/tool-point0.png", "tools/tool-point1-on.png", "tools/tool-eraser.png",
                                        "tools/tool-rule.png"}));
    // The tool-empty entries take up places too. That puts the draw button at index 2, hints at 3
    // and zoom at 5, which the tests below rely on.
    EXPECT_EQ(imagesOf(screen->getMainToolsMenu()),
              (std::vector<std::string>{"tools/tool-undo.png", "tools/tool-empty.png", "tools/tool-point1-on.png",
                                        "tools/tool-star.png", "tools/tool-empty.png", "tools/tool-zoom-n-move.png"}));
    EXPECT_EQ(imagesOf(screen->getNavigationMenu()), (std::vector<std::string>{"tools/tool-pause.png"}));
    EXPECT_EQ(screen->getUndoButton()->getOpacity(), 100);
}

// The puzzle has no 0 cell, so no blank button is offered, and each colour appears once although
// it fills two cells. The first colour starts selected.
TEST_F(ToolbarsTest, APuzzleOfColoursTwoAndFiveOffersOnlyThose) {
    GameplayScene* screen = open(2, 2, "2552");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getDrawTool(), kDrawToolColor2);
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenu()),
              (std::vector<std::string>{"tools/tool-point2-on.png", "tools/tool-point5.png", "tools/tool-eraser.png",
                                        "tools/tool-rule.png"}));

    screen->clickOnDrawTool(kDrawToolRule);
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenu())[3], "tools/tool-rule-on.png");
    // The draw button in the main column carries the picture of the chosen tool, the ruler
    // included.
    EXPECT_EQ(imagesOf(screen->getMainToolsMenu())[2], "tools/tool-rule-on.png");
    screen->clickOnDrawTool(kDrawToolColor5);
    EXPECT_EQ(imagesOf(screen->getMainToolsMenu())[2], "tools/tool-point5-on.png");
    EXPECT_EQ(playsOf("click-on-tool"), 2);
    // Choosing the tool already chosen changes nothing and is silent.
    screen->clickOnDrawTool(kDrawToolColor5);
    EXPECT_EQ(playsOf("click-on-tool"), 2);
}

TEST_F(ToolbarsTest, GroupButtonsSwitchAndTheActiveOneReturnsToDrawing) {
    GameplayScene* screen = open(2, 2, "1001");
    ASSERT_NE(screen, nullptr);
    struct Step {
        kToolsGroupType press;
        kToolsGroupType active;
        // The running total of clicks since the board was opened, not the clicks of this step.
        int sounds;
        const char* drawButton;
        const char* hintButton;
        const char* zoomButton;
    };
    // The steps run on one screen, so each starts in the group the last one left. Pressing Draw
    // while drawing is silent, and pressing Hint a second time goes back to Draw with a sound. One
    // of the three buttons is lit after each step.
    const Step steps[] = {
        {kToolsGroupDraw, kToolsGroupDraw, 0, "tools/tool-point1-on.png", "tools/tool-star.png", "tools/tool-zoom-n-move.png"},
        {kToolsGroupHint, kToolsGroupHint, 1, "tools/tool-point1.png", "tools/tool-star-on.png", "tools/tool-zoom-n-move.png"},
        {kToolsGroupHint, kToolsGroupDraw, 2, "tools/tool-point1-on.png", "tools/tool-star.png", "tools/tool-zoom-n-move.png"},
        {kToolsGroupZoomAndMove, kToolsGroupZoomAndMove, 3, "tools/tool-point1.png", "tools/tool-star.png",
         "tools/tool-zoom-n-move-on.png"},
        {kToolsGroupHint, kToolsGroupHint, 4, "tools/tool-point1.png", "tools/tool-star-on.png", "tools/tool-zoom-n-move.png"},
        {kToolsGroupDraw, kToolsGroupDraw, 5, "tools/tool-point1-on.png", "tools/tool-star.png", "tools/tool-zoom-n-move.png"},
    };
    for (const Step& step : steps) {
        screen->clickOnToolsGroup(step.press);
        SCOPED_TRACE(static_cast<int>(step.press));
        EXPECT_EQ(screen->getToolsGroup(), step.active);
        EXPECT_EQ(playsOf("click-on-tool"), step.sounds);
        const std::vector<std::string> main = imagesOf(screen->getMainToolsMenu());
        // Stops the test before the indexes below could run past the end of a shorter column.
        ASSERT_EQ(main.size(), 6u);
        EXPECT_EQ(main[2], step.drawButton);
        EXPECT_EQ(main[3], step.hintButton);
        EXPECT_EQ(main[5], step.zoomButton);
    }
}

TEST_F(ToolbarsTest, TheHintAndZoomGroupsShowTheirOwnColumns) {
    GameplayScene* screen = open(2, 2, "1001");
    ASSERT_NE(screen, nullptr);
    screen->clickOnToolsGroup(kToolsGroupHint);
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenu()),
              (std::vector<std::string>{"tools/tool-hint-size1-on.png", "tools/tool-hint-size2.png",
                                        "tools/tool-hint-size3.png", "tools/tool-empty.png", "tools/tool-yes.png"}));
    // Without a preview the apply button is dimmed.
    const auto* column = screen->getSecondaryToolsMenu();
    // The apply button is the lowest item, matching tool-yes at the end of the list above, so the
    // search keeps the smallest Y.
    const engine::Node* apply = nullptr;
    for (const engine::Node* item : column->getChildren()) {
        if (apply == nullptr || item->getPositionY() < apply->getPositionY()) apply = item;
    }
    EXPECT_EQ(apply->getOpacity(), 100);
    screen->clickOnHintTool(kHintToolSize3);
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenu())[2], "tools/tool-hint-size3-on.png");
    EXPECT_EQ(screen->getSecondaryToolsMenuTop(), nullptr);

    screen->clickOnToolsGroup(kToolsGroupZoomAndMove);
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenuTop()), (std::vector<std::string>{"tools/tool-howtoplay.png"}));
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenu()),
              (std::vector<std::string>{"tools/tool-chessgrid.png", "tools/tool-marksgrid.png", "tools/tool-empty.png",
                                        "tools/tool-zoom-in.png", "tools/tool-zoom-out.png"}));
    screen->clickOnChessGrid();
    EXPECT_EQ(imagesOf(screen->getSecondaryToolsMenu())[0], "tools/tool-chessgrid-on.png");
}

TEST_F(ToolbarsTest, ColumnsAreScaledToFitTheScreenHeight) {
    // 640 / (2 x 6 + 7 x 88) is a little above 1: never enlarged.
    EXPECT_FLOAT_EQ(GameplayScene::getMenuitemsScale(7), 1.0f);
    // Eight buttons need 12 + 704 = 716 units, more than the 640 there are, so the column shrinks
    // to about 0.89.
    EXPECT_FLOAT_EQ(GameplayScene::getMenuitemsScale(8), 640.0f / (12.0f + 8 * 88.0f));
    // An empty column would give 640 / 12, about 53; the cap at 1 applies here as well.
    EXPECT_FLOAT_EQ(GameplayScene::getMenuitemsScale(0), 1.0f);
}

TEST_F(ToolbarsTest, TheButtonsWorkUnderTheFinger) {
    GameplayScene* screen = open(2, 2, "1001");
    ASSERT_NE(screen, nullptr);
    // Finds a button by its picture and returns its middle in world coordinates, so that taps go
    // through real touch positions and not straight to the click methods.
    const auto centreOf = [&](const std::string& image) {
        const auto found = findAll([&](const engine::Node& node) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
            return sprite != nullptr && sprite->getImageName() == image && sprite->isVisible();
        });
        EXPECT_FALSE(found.empty()) << image;
        const engine::Node* sprite = found.front();
        return sprite->convertToWorldSpace(engine::Vec2(sprite->getContentSize().width / 2,
                                                        sprite->getContentSize().height / 2));
    };
    tap(centreOf("tools/tool-point0.png"));
    EXPECT_EQ(screen->getDrawTool(), kDrawToolEmpty);
    // The solution has black in this cell. The blank mark is accepted all the same, as writing a
    // cell does not compare it with the answer.
    tapCell(screen, 1, 1);
    EXPECT_EQ(cellValue(screen, 1, 1), 0);
    EXPECT_EQ(screen->getUndoButton()->getOpacity(), 255);
    tap(centreOf("tools/tool-undo.png"));
    EXPECT_EQ(cellValue(screen, 1, 1), -1);
    EXPECT_EQ(screen->getUndoButton()->getOpacity(), 100);
}

}  // namespace

namespace {

// Stands in for the platform's video service: the fixture's bridge records the calls made to it
// and gives back prepared answers.
class VideoButtonTest : public GameplayFixture {
protected:
    // Counts the questions about readiness alone. Calls without arguments are passed over before
    // the first argument is read.
    int readyAsks() const {
        int count = 0;
        for (const auto& call : bridge_->calls) {
            if (call.method == "rewardedVideoDoAction" && !call.args.empty() && call.args[0] == "is-ready") ++count;
        }
        return count;
    }
    // Answers are keyed by method and first argument joined with a colon. The value holds until it
    // is set again, so a test can change it between two looks.
    void setVideoReady(bool ready) { bridge_->answers["rewardedVideoDoAction:is-ready"] = ready ? "1" : "0"; }
};

TEST_F(VideoButtonTest, IsLookedForEveryFiveSecondsAndShrinksAwayUntouched) {
    setVideoReady(false);
    GameplayScene* screen = open(2, 2, "1001");
    ASSERT_NE(screen, nullptr);
    advance(59.9f);
    EXPECT_EQ(readyAsks(), 0);
    advance(0.2f);
    // A lower bound, since one look may ask more than once.
    EXPECT_GE(readyAsks(), 1);
    // Looked for at 60 s and every 5 s after: a video ready at 62 s shows at 65 s.
    advance(1.9f);
    setVideoReady(true);
    // This reaches 64.9 s. The video has been ready since 62 s, but the next look comes at 65 s,
    // so there is no button yet.
    advance(2.9f);
    EXPECT_EQ(screen->getVideoButton(), nullptr);
    advance(0.2f);
    ASSERT_NE(screen->getVideoButton(), nullptr);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(screen->getVideoButton());
    ASSERT_NE(sprite, nullptr);
    // Finding the prefix at position 0 means that the name starts with it; the rest of the
    // picture's name is left open.
    EXPECT_EQ(sprite->getImageName().rfind("tools/tool-videoads", 0), 0u);
    // Grows in, shrinks for 7 s, pops away: 8.5 s in all, then 60 s until the next.
    advance(8.3f);
    EXPECT_NE(screen->getVideoButton(), nullptr);
    // The button came at 65 s and lasts 8.5 s. It is still there at 73.4 s and gone at 73.6 s; the
    // next is due 60 s after that, between the checks at 133.4 s and 133.6 s.
    advance(0.2f);
    EXPECT_EQ(screen->getVideoButton(), nullptr);
    advance(59.8f);
    EXPECT_EQ(screen->getVideoButton(), nullptr);
    advance(0.2f);
    EXPECT_NE(screen->getVideoButton(), nullptr);
}

TEST_F(VideoButtonTest, ATapSwitchesToHintsAndStartsTheVideo) {
    setVideoReady(true);
    GameplayScene* screen = open(2, 2, "1001");
    ASSERT_NE(screen, nullptr);
    advance(61.0f);
    engine::Node* button = screen->getVideoButton();
    ASSERT_NE(button, nullptr);
    // Worked out before the tap, because the tap removes the button.
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    // Kept to compare with the scene that runs one frame after the tap, when the pushed scene has
    // taken over.
    engine::Scene* board = director()->getRunningScene();
    tap(centre);
    EXPECT_EQ(screen->getToolsGroup(), kToolsGroupHint);
    EXPECT_EQ(screen->getVideoButton(), nullptr);
    advanceFrames(1);
    // The video player is pushed over the board.
    EXPECT_NE(director()->getRunningScene(), board);
}

}  // namespace
