/*
 * Opens the picture of a finished puzzle in its two modes, with the reward ceremony and reopened
 * without it, and checks what the player is paid, shown and able to do. Most tests solve a level,
 * open its screen directly and move the clock on, because stars, buttons and name label appear
 * over time. Payments are read from the managers and the stored counters, while reports to Play
 * Games and shares are read from the calls recorded by the fixture's phone. The last tests compare
 * boxes in world coordinates to keep the name clear of everything else drawn.
 */
#include "scenes/game_complete_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "gateways/game_center_config.h"
#include "helpers/colour_glyph_sprite.h"
#include "models/colour_glyph.h"
#include "managers/experience_manager.h"
#include "managers/options_manager.h"
#include "managers/user_vars_manager.h"
#include "tests/scenes/screens/screens_fixture.h"

namespace {

// Names long enough to strain the layout, one for each language, used where the label must fit the
// paper without touching its neighbours.
const char* const kLongEnglishName = "Flag: British Indian Ocean Territory";
const char* const kLongRussianName = "Флаг: Британская территория в Индийском океане";

engine::Rect worldBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // Two opposite corners are taken through the node's whole chain of parents, so scaling
    // anywhere above it counts. Taking the minimum and the absolute difference keeps the size
    // positive for a mirrored node: corners at x = 30 and x = 10 give an origin of 10 and a width
    // of 20.
    const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The pictures and texts of a row, shown or not: the stars come back for
// the shared picture.
void collectDrawn(const engine::Node* node, std::vector<const engine::Node*>& found) {
    // Null is accepted because the navigation buttons don't exist until the ceremony ends. Results
    // are appended, so a caller can gather several rows into one list; the node passed in is not
    // itself added.
    if (node == nullptr) return;
    for (const engine::Node* child : node->getChildren()) {
        if (dynamic_cast<const engine::Sprite*>(child) != nullptr || dynamic_cast<const engine::Label*>(child)) {
            found.push_back(child);
        }
        collectDrawn(child, found);
    }
}

class GameCompleteSceneTest : public ScreensFixture {
protected:
    GameCompleteScene* open(ModelLevel& level, bool withReward) {
        // The scene is created here directly and not through the scene manager, so the caller
        // chooses the mode. The screen is the scene's first child, and showing it already runs one
        // frame, which the timing test has to count.
        engine::Scene* scene = GameCompleteScene::createScene(&level, withReward);
        EXPECT_NE(scene, nullptr);
        show(scene);
        return dynamic_cast<GameCompleteScene*>(scene->getChildren().front());
    }
    // What Play Games was sent for one entry: the steps or score of each
    // report, "unlock" for an achievement of a single step.
    void useLanguage(const char* language) {
        // The override comes first so that the options manager finds it when it is initialised
        // again. Screens opened afterwards use the new language.
        engine::Device::setLanguageOverride(language);
        OptionsManager::manager()->init();
    }
    std::unique_ptr<ModelLevel> namedLevel(int index, int width, int height, const std::string& en,
                                           const std::string& ru) {
        // The level is returned already solved. Each caller passes a new index, so progress kept
        // under one index can't leak into the next case.
        auto level = makeLevel(index, width, height);
        level->getItem()->setNameEn(en);
        level->getItem()->setNameRu(ru);
        solve(*level);
        return level;
    }
    std::vector<std::string> stepsFor(const std::string& command, int entry) const {
        std::vector<std::string> steps;
        for (const auto& call : phone->callsOf("execute")) {
            // A recorded call holds the command, the entry's identifier and then the steps or
            // score. The length is checked before the identifier is read, and calls for other
            // entries are skipped.
            if (call.args.size() < 2 || call.args[1] != GameCenterConfig::I()->get(entry)) continue;
            // An achievement of one step is sent as an unlock and carries no count. Asking for
            // increases therefore returns "unlock" for it, while an ordinary report of three steps
            // returns "3".
            if (command == "setAchievementIncrease" && call.args[0] == "setAchievementUnlock") {
                steps.push_back("unlock");
            } else if (call.args[0] == command && call.args.size() >= 3) {
                steps.push_back(call.args[2]);
            }
        }
        return steps;
    }
};

TEST_F(GameCompleteSceneTest, StarsAndRowScaleFollowTheCellCount) {
    struct Case {
        int cells;
        int stars;
        float scale;
    };
    // The rows sit on both sides of each limit: 149 cells still give 3 stars and 150 give 4, with
    // further limits at 225, 300, 400, 500 and 625. From the sixth star on, every added star
    // shrinks the row by 0.05, down to 0.8 for nine.
    const Case cases[] = {{25, 3, 1.0f},   {100, 3, 1.0f},  {149, 3, 1.0f}, {150, 4, 1.0f}, {224, 4, 1.0f},
                          {225, 5, 1.0f},  {299, 5, 1.0f},  {300, 6, 0.95f}, {399, 6, 0.95f}, {400, 7, 0.9f},
                          {499, 7, 0.9f},  {500, 8, 0.85f}, {624, 8, 0.85f}, {625, 9, 0.8f}, {2500, 9, 0.8f}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameCompleteScene::starsCountForCells(c.cells), c.stars) << c.cells << " cells";
        EXPECT_FLOAT_EQ(GameCompleteScene::starsRowScaleForCells(c.cells), c.scale) << c.cells << " cells";
    }
}

TEST_F(GameCompleteSceneTest, EachStarIsPaidAtItsMomentAndTheButtonsFollowTheLast) {
    auto level = makeLevel(7, 15, 15);
    solve(*level);
    UserVarsManager::manager()->setHintsCount(10);
    GameCompleteScene* screen = open(*level, true);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(shownOnScreen(*screen->getCloseButton()));
    EXPECT_EQ(screen->getNaviToolsNode(), nullptr);

    // Built at t = 0 (one frame has passed in show); star i is paid at 5 + 0.4 i.
    const int count = 5;
    float now = kFrame;
    // Each star is looked at two frames before and two frames after its moment. For i = 1 that
    // moment is 5.4 seconds: the count must be 11 just before it and 12 just after. `now` tracks
    // the time already played, so the next step is computed from it and the checks don't drift.
    for (int i = 0; i < count; ++i) {
        const float paid = 5.0f + 0.4f * static_cast<float>(i);
        advance(paid - 2 * kFrame - now);
        now = paid - 2 * kFrame;
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 10 + i) << "just before star " << i;
        advance(4 * kFrame);
        now += 4 * kFrame;
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 10 + i + 1) << "just after star " << i;
        if (i < count - 1) {
            // The navigation buttons must wait for the last star, so their absence is checked
            // after each of the others.
            EXPECT_EQ(screen->getNaviToolsNode(), nullptr);
        }
    }
    EXPECT_TRUE(shownOnScreen(*screen->getCloseButton()));
    ASSERT_NE(screen->getNaviToolsNode(), nullptr);
    EXPECT_EQ(screen->getNaviItems().size(), 5u);
    EXPECT_FALSE(screen->getResultStarsNode()->isVisible());
    advance(1.0f);
    // One more second brings no sixth payment: 10 hints and five stars make 15. The stored total
    // and the count for level 7 have each gone up by one as well.
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 15);
    EXPECT_EQ(morvane::Drive::shared()->getInt(GameCompleteScene::kKeyTotalLevels, 0), 1);
    EXPECT_EQ(ExperienceManager::manager()->getCompleteCount(7), 1);
}

TEST_F(GameCompleteSceneTest, ThePuzzlesColoursCarryTheirGlyphsOnlyInTheColourBlindMode) {
    auto item = makeItem(9, 2, 2);
    // The four cells use colours 1, 2 and 4 and one 0, with no 3. The expected list below
    // therefore has three glyphs, in colour order, and neither the 0 nor the unused colour gets
    // one.
    item->setSequence("1240");
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(item));
    solve(level);
    auto glyphsShown = [&] {
        std::vector<std::string> images;
        std::vector<const engine::Node*> drawn;
        // A new screen is opened on each call, so the mode set between the two calls is in force
        // when the second screen is built.
        collectDrawn(open(level, false), drawn);
        for (const engine::Node* node : drawn) {
            // The tag marks a sprite as a glyph, which also makes the cast in the next line valid.
            if (node->getTag() == ColourGlyphSprite::kTag) {
                images.push_back(static_cast<const engine::Sprite*>(node)->getImageName());
            }
        }
        return images;
    };
    EXPECT_TRUE(glyphsShown().empty());
    OptionsManager::manager()->setIsColourBlindModeEnabled(true);
    EXPECT_EQ(glyphsShown(),
              (std::vector<std::string>{ColourGlyphs::imageName(kDrawToolColor1), ColourGlyphs::imageName(kDrawToolColor2),
                                        ColourGlyphs::imageName(kDrawToolColor4)}));
}

TEST_F(GameCompleteSceneTest, ASolvedPuzzleReopenedPaysNothingAndShowsTheButtonsAtOnce) {
    auto level = makeLevel(8, 10, 10);
    solve(*level);
    UserVarsManager::manager()->setHintsCount(4);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shownOnScreen(*screen->getCloseButton()));
    ASSERT_NE(screen->getNaviToolsNode(), nullptr);
    EXPECT_EQ(screen->getResultStars().size(), 3u);
    // Ten seconds is longer than the ceremony for three stars, which pays its last at 5.8, so a
    // payment started by mistake would show up in the checks below.
    advance(10.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 4);
    EXPECT_EQ(morvane::Drive::shared()->getInt(GameCompleteScene::kKeyTotalLevels, 0), 0);
    EXPECT_EQ(ExperienceManager::manager()->getCompleteCount(8), 0);
    EXPECT_TRUE(stepsFor("setLeaderboardScores", 1).empty());
    // The stars achievements are reported again, by the board's stars.
    for (int entry = 9; entry <= 14; ++entry) EXPECT_EQ(stepsFor("setAchievementIncrease", entry),
                                                        std::vector<std::string>{"3"}) << entry;
    // Entries 15 to 18 belong to boards of 10 x 10, the size opened here. They count newly
    // finished puzzles, so a reopened one must not raise them.
    for (int entry = 15; entry <= 18; ++entry) EXPECT_TRUE(stepsFor("setAchievementIncrease", entry).empty());
}

TEST_F(GameCompleteSceneTest, PlayGamesHearsTheTotalAndTheSizeGroupOfTheBoard) {
    struct Case {
        int width, height;
        int firstGroupEntry;  // 0: no size group
    };
    // Each size group has four entries in a row, and the table names the first: 10 x 10 owns 15 to
    // 18, 15 x 15 owns 19 to 22. The last two boards fit no group and must report none of them.
    const Case cases[] = {{10, 10, 15}, {15, 15, 19}, {20, 20, 23}, {25, 25, 27}, {10, 15, 0}, {5, 5, 0}};
    int index = 100;
    int total = 0;
    for (const Case& c : cases) {
        // The recorded calls are cleared for each board so that every list holds one opening's
        // reports. The stored total is left alone and keeps growing, which is why the leaderboard
        // score must equal `total`.
        phone->calls.clear();
        auto level = makeLevel(index++, c.width, c.height);
        open(*level, true);
        ++total;
        EXPECT_EQ(stepsFor("setLeaderboardScores", 1), std::vector<std::string>{std::to_string(total)});
        EXPECT_EQ(stepsFor("setAchievementIncrease", 2), std::vector<std::string>{"unlock"});
        for (int entry = 3; entry <= 8; ++entry) {
            EXPECT_EQ(stepsFor("setAchievementIncrease", entry), std::vector<std::string>{"1"}) << entry;
        }
        for (int entry = 15; entry <= 30; ++entry) {
            // For the 20 x 20 board the first entry is 23, so 23 to 26 get one report each and the
            // other entries from 15 to 30 get none.
            const bool inGroup = c.firstGroupEntry != 0 && entry >= c.firstGroupEntry && entry < c.firstGroupEntry + 4;
            EXPECT_EQ(stepsFor("setAchievementIncrease", entry).size(), inGroup ? 1u : 0u)
                << c.width << "x" << c.height << " entry " << entry;
        }
    }
}

TEST_F(GameCompleteSceneTest, SharingTakesThePictureWithTheStarsAndBringsTheButtonsBack) {
    auto level = makeLevel(9, 10, 10);
    solve(*level);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapImage("tools/tool-fb.png"));
    // Right after the tap the screen is dressed for the capture: the buttons are out of the
    // picture and the stars are in it. Both have to be swapped back once the share has gone out,
    // which the end of the test checks.
    EXPECT_FALSE(screen->getNaviToolsNode()->isVisible());
    EXPECT_TRUE(screen->getResultStarsNode()->isVisible());
    advance(0.25f);
    const auto shares = phone->callsOf("universalShareLink");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0].args[2].empty()) << "the captured picture is shared";
    advance(0.5f);
    EXPECT_TRUE(screen->getNaviToolsNode()->isVisible());
    EXPECT_FALSE(screen->getResultStarsNode()->isVisible());
}

TEST_F(GameCompleteSceneTest, AFailedCaptureSharesTheLinkAndStillBringsTheButtonsBack) {
    auto level = makeLevel(10, 10, 10);
    solve(*level);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    // Nothing can be written where the capture would go.
    engine::FileUtils::instance().setWritablePath("/proc/tessarine-no-such-folder");
    ASSERT_TRUE(tapImage("tools/tool-fb.png"));
    advance(1.0f);
    const auto shares = phone->callsOf("universalShareLink");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_TRUE(shares[0].args[2].empty());
    EXPECT_FALSE(shares[0].args[1].empty()) << "the store link instead of the picture";
    EXPECT_TRUE(screen->getNaviToolsNode()->isVisible());
    EXPECT_FALSE(screen->getResultStarsNode()->isVisible());
    // The writable path is shared by the whole process, so it is set back to the fixture's own
    // folder.
    engine::FileUtils::instance().setWritablePath(folder->path());
}

TEST_F(GameCompleteSceneTest, SayingNoToTheResetQuestionKeepsTheProgress) {
    auto level = makeLevel(11, 10, 10);
    solve(*level);
    GameCompleteScene* screen = open(*level, false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapImage("tools/tool-reset.png"));
    advanceFrames(1);
    EXPECT_GE(plays("show-dialog"), 1);
    ASSERT_TRUE(tapPicture("tools/tool-no.png"));
    advanceFrames(2);
    EXPECT_TRUE(spritesOf("tools/tool-no.png").empty()) << "the dialog closed";
    // The question is answered with no, and a second model built from the level shows that the
    // stored progress, not just the screen, is untouched.
    ModelLevel reread(level.get());
    EXPECT_TRUE(reread.isGameComplete());
}

TEST_F(GameCompleteSceneTest, TheNameIsShownInThePlayersLanguageWithAndWithoutReward) {
    struct Case {
        const char* language;
        bool withReward;
        const char* en;
        const char* ru;
        const char* shown;
    };
    const Case cases[] = {
        {"en", true, "Hedgehog", "Ёжик", "Hedgehog"},
        {"ru", true, "Hedgehog", "Ёжик", "Ёжик"},
        {"en", false, "Hedgehog", "Ёжик", "Hedgehog"},
        {"ru", false, kLongEnglishName, kLongRussianName, kLongRussianName},
        {"ru", false, "Hedgehog", "", "Hedgehog"},  // no Russian name: the English one
    };
    int index = 200;
    for (const Case& c : cases) {
        useLanguage(c.language);
        auto level = namedLevel(index++, 10, 10, c.en, c.ru);
        GameCompleteScene* screen = open(*level, c.withReward);
        ASSERT_NE(screen, nullptr);
        // With a reward the label is looked for after the ceremony has had time to finish; the
        // three stars of a 10 x 10 board are paid by 5.8 seconds. A reopened puzzle needs no such
        // wait.
        advance(c.withReward ? 10.0f : 1.0f);
        ASSERT_NE(screen->getNameLabel(), nullptr) << c.language << " " << c.shown;
        EXPECT_TRUE(shownOnScreen(*screen->getNameLabel()));
        EXPECT_EQ(screen->getNameLabel()->getString(), c.shown);
        const engine::Color4B color = screen->getNameLabel()->getTextColor();
        // The three channels together must stay below 384, an average under 128 each. They are
        // added as integers, so the sum can't wrap at 255.
        EXPECT_LT(color.r + color.g + color.b, 3 * 128) << "dark enough to read on the white paper";
        EXPECT_EQ(color.a, 255);
    }
}

TEST_F(GameCompleteSceneTest, APuzzleWithoutANameShowsNoNameLabel) {
    for (bool withReward : {true, false}) {
        auto level = namedLevel(withReward ? 220 : 221, 10, 10, "", "");
        // The lambda is called on the spot, which leaves its screen pointer out of reach before
        // the next screen replaces it. Only the number of texts is kept.
        const size_t textsBefore = [&] {
            GameCompleteScene* screen = open(*level, withReward);
            EXPECT_NE(screen, nullptr);
            advance(10.0f);
            EXPECT_EQ(screen->getNameLabel(), nullptr);
            return texts().size();
        }();
        // The same screen with a name has exactly one text more.
        auto named = namedLevel(withReward ? 222 : 223, 10, 10, "Hedgehog", "Ёжик");
        open(*named, withReward);
        advance(10.0f);
        // A null label alone would not rule out an empty text left on the screen. Comparing with a
        // named puzzle of the same size does: the name must be the one difference.
        EXPECT_EQ(texts().size(), textsBefore + 1) << withReward;
    }
}

// The name never covers the picture, the colour dots, the stars (shown
// again for the shared picture) or the buttons and their captions, and
// stays on the paper, at every board shape the packs ship.
TEST_F(GameCompleteSceneTest, TheNameStaysClearOfEverythingAtEveryBoardShape) {
    struct Size {
        int width, height;
    };
    // Twelve shapes, in two languages and both modes, make 48 screens. They run from square to
    // wide and tall boards, since the shape of the picture decides how much room is left for the
    // name.
    const Size sizes[] = {{5, 5}, {10, 10}, {12, 12}, {13, 13}, {15, 15}, {20, 14}, {20, 20},
                          {25, 18}, {25, 25}, {30, 19}, {9, 20}, {30, 30}};
    int index = 300;
    for (const char* language : {"en", "ru"}) {
        useLanguage(language);
        for (const Size& size : sizes) {
            for (bool withReward : {true, false}) {
                const std::string where = std::string(language) + " " + std::to_string(size.width) + "x" +
                                          std::to_string(size.height) + (withReward ? " reward" : " reopened");
                auto level = namedLevel(index++, size.width, size.height, kLongEnglishName, kLongRussianName);
                GameCompleteScene* screen = open(*level, withReward);
                ASSERT_NE(screen, nullptr) << where;
                // The largest boards here earn nine stars, the last paid at 5 + 0.4 x 8 = 8.2
                // seconds, so ten seconds cover every ceremony in the table.
                advance(withReward ? 10.0f : 1.0f);
                ASSERT_NE(screen->getNameLabel(), nullptr) << where;
                const engine::Rect name = worldBox(*screen->getNameLabel());
                // The label's parent is the paper, and it is also the starting point for finding
                // the picture's frame below.
                const engine::Rect paper = worldBox(*screen->getNameLabel()->getParent());
                EXPECT_TRUE(paper.containsPoint(name.origin) &&
                            paper.containsPoint(name.origin + engine::Vec2(name.size.width, name.size.height)))
                    << where << ": the name leaves the paper";

                std::vector<const engine::Node*> others;
                // The stars are hidden by now but still gathered, because they return to their
                // places when the picture is shared.
                collectDrawn(screen->getResultStarsNode(), others);
                collectDrawn(screen->getNaviToolsNode(), others);
                // Searching backwards from position 0 tests whether the image name starts with the
                // prefix, so all variants of the dot match. Hidden dots are left out.
                for (engine::Node* dot : findAll([](const engine::Node& n) {
                         return imageOf(n).rfind("tools/tool-point", 0) == 0 && shownOnScreen(n);
                     })) {
                    others.push_back(dot);
                }
                // Picks the colour layers exactly two levels below the paper. The parent is
                // checked for null first, as the search may meet a node without one.
                for (engine::Node* frame : findAll([screen](const engine::Node& n) {
                         return n.getParent() != nullptr && n.getParent()->getParent() == screen->getNameLabel()->getParent() &&
                                dynamic_cast<const engine::LayerColor*>(&n) != nullptr;
                     })) {
                    others.push_back(frame);
                }
                others.push_back(screen->getCloseButton());
                // Guards the loop below: if the searches found next to nothing, it would pass
                // without comparing anything.
                ASSERT_GT(others.size(), 10u) << where;
                for (const engine::Node* other : others) {
                    EXPECT_FALSE(name.intersectsRect(worldBox(*other)))
                        << where << ": the name covers " << imageOf(*other) << " at " << worldBox(*other).origin.x
                        << "," << worldBox(*other).origin.y;
                }
            }
        }
    }
}

}  // namespace
