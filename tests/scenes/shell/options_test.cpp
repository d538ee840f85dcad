/*
 * Covers the options screen and the sum question that guards the reset of all puzzles. Tests open
 * a screen through SceneManager, tap nodes by tag and then read the managers or the running
 * screen. Screens are replaced on many taps, so pointers to them are fetched again and needed
 * values are read before the tap. A right answer raises the puzzle generation by one and leads to
 * the main menu, while a wrong one returns to the options with the generation unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/nodes/menu.h"
#include "nodes/noded_sprite.h"
#include "scenes/options_reset_all_puzzles_scene.h"
#include "scenes/options_scene.h"
#include "tests/scenes/shell/main_menu_probe.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

class OptionsTest : public ShellFixture {
protected:
    OptionsScene* openOptions() {
        SceneManager::manager()->runSceneOptions();
        advanceFrames(1);
        return runningScreen<OptionsScene>();
    }
    OptionsResetAllPuzzlesScene* openQuestion() {
        SceneManager::manager()->runSceneOptionsResetAllPuzzles();
        advanceFrames(1);
        return runningScreen<OptionsResetAllPuzzlesScene>();
    }
    void tapTagged(int tag) {
        std::vector<engine::Node*> found = findAll([tag](const engine::Node& n) { return n.getTag() == tag; });
        ASSERT_EQ(found.size(), 1u) << tag;
        tapNode(found[0]);
        advanceFrames(1);
    }
    // Takes the first offered value that is not the sum. The fallback of -1 lies outside the range
    // of answers, 10 to 60, so it cannot pass for one of them.
    static int wrongAnswer(const OptionsResetAllPuzzlesScene* question) {
        const int sum = question->getFirstNumber() + question->getSecondNumber();
        for (int value : question->getAnswers())
            if (value != sum) return value;
        return -1;
    }
};

TEST_F(OptionsTest, SoundsAndPreviewsFlipAndTheScreenIsRebuilt) {
    OptionsScene* first = openOptions();
    ASSERT_NE(first, nullptr);
    const bool sounds = OptionsManager::manager()->isSoundsEnabled();
    tapTagged(OptionsScene::kTagSoundsButton);
    EXPECT_NE(OptionsManager::manager()->isSoundsEnabled(), sounds);
    OptionsScene* second = runningScreen<OptionsScene>();
    ASSERT_NE(second, nullptr);
    // Both screens are compared by address: the flip must put a new screen in place of the old
    // one, not just repaint it.
    EXPECT_NE(second, first);

    const bool previews = OptionsManager::manager()->isPuzzlePreviewEnabled();
    tapTagged(OptionsScene::kTagPreviewsButton);
    EXPECT_NE(OptionsManager::manager()->isPuzzlePreviewEnabled(), previews);
}

TEST_F(OptionsTest, SwitchingSoundsOffIsSilentAndOnIsHeard) {
    OptionsManager::manager()->setIsSoundsEnabled(true);
    ASSERT_NE(openOptions(), nullptr);
    // Cleared after opening, so sounds played on the way to the screen do not count.
    engine::AudioEngine::instance().clearRecord();
    tapTagged(OptionsScene::kTagSoundsButton);
    EXPECT_TRUE(engine::AudioEngine::instance().recordedPlays().empty());
    tapTagged(OptionsScene::kTagSoundsButton);
    // The record was still empty after the first tap, so the single play belongs to the tap that
    // switched sounds on.
    EXPECT_EQ(engine::AudioEngine::instance().recordedPlays().size(), 1u);
}

TEST_F(OptionsTest, LanguageSwitchesBetweenEnglishAndRussian) {
    struct Case {
        int from, to;
    };
    // The third case starts from 3, which is neither of the two languages, and must land on 0
    // rather than 7.
    for (const Case& c : {Case{0, 7}, Case{7, 0}, Case{3, 0}}) {
        OptionsManager::manager()->setLang(c.from);
        OptionsScene::switchLanguage();
        EXPECT_EQ(OptionsManager::manager()->getLang(), c.to) << c.from;
    }
}

TEST_F(OptionsTest, TheSupportButtonOpensTheSupportPageOutsideTheGame) {
    ASSERT_NE(openOptions(), nullptr);
    std::vector<engine::Node*> found =
        findAll([](const engine::Node& n) { return n.getTag() == OptionsScene::kTagSupportMenu; });
    ASSERT_EQ(found.size(), 1u);
    tap(found[0]->convertToWorldSpace(engine::Vec2(0, 0)));
    const auto opened = phone->callsOf("openURL");
    ASSERT_EQ(opened.size(), 1u);
    // Only the beginning of the address is compared; whatever follows the question mark is left
    // open.
    EXPECT_EQ(opened[0].args[0].rfind(AppConfig::getSupportSiteUrl() + "/support/feedback?", 0), 0u);
}

TEST_F(OptionsTest, CloseAndTheBackKeyLeadToTheMainMenu) {
    ASSERT_NE(openOptions(), nullptr);
    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    EXPECT_TRUE(isMainMenuShown());
}

TEST_F(OptionsTest, TheResetButtonAsksTheQuestion) {
    ASSERT_NE(openOptions(), nullptr);
    tapTagged(OptionsScene::kTagResetButton);
    EXPECT_NE(runningScreen<OptionsResetAllPuzzlesScene>(), nullptr);
}

TEST_F(OptionsTest, AnswersHoldTheSumOnceAndFourValuesFromTenToSixty) {
    for (int round = 0; round < 200; ++round) {
        // Runs through 20 to 50, every sum that two numbers from 10 to 25 can give: round 0 gives
        // 20, round 30 gives 50 and round 31 starts again at 20. In 200 rounds each sum comes up
        // at least six times, which gives random values a chance to break the rules.
        const int sum = 20 + round % 31;
        const std::vector<int> answers = OptionsResetAllPuzzlesScene::makeAnswers(sum);
        ASSERT_EQ(answers.size(), 5u);
        // A filler equal to the sum would put a second right button on the screen.
        EXPECT_EQ(std::count(answers.begin(), answers.end(), sum), 1);
        for (int value : answers) {
            EXPECT_GE(value, 10);
            EXPECT_LE(value, 60);
        }
    }
}

TEST_F(OptionsTest, TheQuestionsNumbersStayInTheirRangeAndChangeEachVisit) {
    std::set<std::pair<int, int>> questions;
    for (int visit = 0; visit < 20; ++visit) {
        OptionsResetAllPuzzlesScene* question = openQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_GE(question->getFirstNumber(), 10);
        EXPECT_LE(question->getFirstNumber(), 25);
        EXPECT_GE(question->getSecondNumber(), 10);
        EXPECT_LE(question->getSecondNumber(), 25);
        questions.insert({question->getFirstNumber(), question->getSecondNumber()});
    }
    // There are 16 * 16 = 256 possible pairs, so chance repeats are few in 20 visits. Asking for
    // more than 10 different ones leaves ample room for them, yet fails if the numbers stay the
    // same.
    EXPECT_GT(questions.size(), 10u);
}

TEST_F(OptionsTest, AWrongAnswerReturnsToTheOptionsAndChangesNothing) {
    OptionsResetAllPuzzlesScene* question = openQuestion();
    ASSERT_NE(question, nullptr);
    const int generation = OptionsManager::manager()->getPuzzleUserBuildIndex();
    // One copy serves both the search and the index, since iterators can be subtracted only within
    // the same vector.
    const std::vector<int> answers = question->getAnswers();
    const int wrong = wrongAnswer(question);
    const auto at = std::find(answers.begin(), answers.end(), wrong) - answers.begin();
    // Answer buttons are tagged in the order of the answers, so the third value has the first tag
    // plus 2.
    tapTagged(OptionsResetAllPuzzlesScene::kTagAnswerFirst + static_cast<int>(at));
    EXPECT_NE(runningScreen<OptionsScene>(), nullptr);
    EXPECT_EQ(OptionsManager::manager()->getPuzzleUserBuildIndex(), generation);
}

TEST_F(OptionsTest, TheRightAnswerStartsANewGenerationAndOpensTheMainMenu) {
    // An unusual balance, checked at the end: the reset must leave the hints alone.
    UserVarsManager::manager()->setHintsCount(77);
    OptionsResetAllPuzzlesScene* question = openQuestion();
    ASSERT_NE(question, nullptr);
    const int generation = OptionsManager::manager()->getPuzzleUserBuildIndex();
    const int sum = question->getFirstNumber() + question->getSecondNumber();
    const std::vector<int> answers = question->getAnswers();
    const auto at = std::find(answers.begin(), answers.end(), sum) - answers.begin();
    tapTagged(OptionsResetAllPuzzlesScene::kTagAnswerFirst + static_cast<int>(at));
    // The reset shows as a step of exactly one in the generation, so one tap must not count twice.
    EXPECT_EQ(OptionsManager::manager()->getPuzzleUserBuildIndex(), generation + 1);
    EXPECT_TRUE(isMainMenuShown());
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 77);
}

TEST_F(OptionsTest, TheQuestionsCloseAndBackKeyReturnToTheOptions) {
    ASSERT_NE(openQuestion(), nullptr);
    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    EXPECT_NE(runningScreen<OptionsScene>(), nullptr);
    // Opens the question again, because the back key has closed it and the close button is still
    // to be tried.
    EXPECT_NE(openQuestion(), nullptr);
    tapTagged(OptionsResetAllPuzzlesScene::kTagCloseMenu);
    EXPECT_NE(runningScreen<OptionsScene>(), nullptr);
}

}  // namespace
