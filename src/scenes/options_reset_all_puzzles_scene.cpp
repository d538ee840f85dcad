/*
 * Asks the player to add two numbers and acts on the answer button pressed. onCreate draws the two
 * numbers first, because the question text, the list of answers and the later check all depend on
 * them. Each button carries its own value in its callback, so the check never needs to know where
 * on the row the button ended up. Every way out plays a sound and then runs another scene.
 */
#include "scenes/options_reset_all_puzzles_scene.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "app/dim.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"
#include "managers/analytics_manager.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "nodes/noded_sprite.h"
#include "scenes/options_captions.h"
#include "scenes/options_frame.h"

namespace {

constexpr float kToolbarCell = 88.0f;
constexpr float kOneLine = 1.2f;

}  // namespace

OptionsResetAllPuzzlesScene* OptionsResetAllPuzzlesScene::create() {
    auto* screen = new OptionsResetAllPuzzlesScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* OptionsResetAllPuzzlesScene::createScene() {
    // A screen that could not be set up ends here as null. Otherwise the content is drawn before
    // the screen is wrapped, so the scene handed out is complete.
    OptionsResetAllPuzzlesScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->onCreate();
    return wrapInScene(screen);
}

std::vector<int> OptionsResetAllPuzzlesScene::makeAnswers(int sum) {
    std::vector<int> values{sum};
    while (static_cast<int>(values.size()) < kAnswerCount) {
        // A wrong answer is compared with the sum alone, so two wrong ones may be equal: a sum of
        // 31 can give 31, 44, 12, 44, 57 before the shuffle.
        const int wrong = morvane::Helper::getRandInt(10, 60);
        if (wrong != sum) values.push_back(wrong);
    }
    for (int i = 0; i < kAnswerCount - 1; ++i) {
        // The sum starts in place 0, so it has to be moved. Place i swaps with itself or a later
        // one: for i = 1 the remainder is 0 to 3, which reaches places 1 to 4. The last place has
        // nothing left to swap with.
        const int j = static_cast<int>(lrand48() % (kAnswerCount - i));
        std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(i + j)]);
    }
    return values;
}

void OptionsResetAllPuzzlesScene::onCreate() {
    DummyScene::onCreate();
    engine::WeakRef<OptionsResetAllPuzzlesScene> self(this);
    drawOptionsFrame(this, kTagCloseMenu, [self] {
        if (auto* screen = self.get()) screen->clickOnClose();
    });

    // The sum lies between 20 and 50, inside the 10 to 60 that wrong answers come from, so its
    // size does not give it away.
    firstNumber = morvane::Helper::getRandInt(10, 25);
    secondNumber = morvane::Helper::getRandInt(10, 25);
    const int sum = firstNumber + secondNumber;

    Localize* texts = Localize::I();
    const std::string question = texts->msg(Localize::kMsgResetAllQuestion) + "\n\n" + std::to_string(firstNumber) +
                                 " + " + std::to_string(secondNumber) + "\n\n" +
                                 texts->msg(Localize::kMsgResetAllWarning);
    if (engine::Label* label = engine::Label::createWithTTF(question, "fonts/Arial.ttf", Dim::FS(24))) {
        label->setAlignment(engine::TextHAlignment::Center);
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->setTag(kTagQuestion);
        addChild(label);
        setNodeAligmentToScreen(label, 5, engine::Vec2(0, 0));
    }

    answers = makeAnswers(sum);
    std::vector<engine::Node*> row;
    for (size_t i = 0; i < answers.size(); ++i) {
        if (i > 0) row.push_back(NodedSprite::create("tools/tool-empty.png", false));
        NodedSprite* button = NodedSprite::create("tools/tool-yes.png", true);
        // The tag follows i, so a button left out here does not shift the tags of the others.
        if (button == nullptr) continue;
        const int value = answers[i];
        button->setTag(kTagAnswerFirst + static_cast<int>(i));
        button->clickCallback = [self, value] {
            if (auto* screen = self.get()) screen->clickOnButtonWithValue(value);
        };
        addOptionsButtonCaption(button, std::to_string(value), kOneLine);
        row.push_back(button);
    }
    const engine::Size cell = Dim::S(kToolbarCell, kToolbarCell);
    engine::Node* holder = engine::Node::create();
    // Nine cells for five buttons and the four spacers between them.
    holder->setContentSize(engine::Size(9 * cell.width, 2 * cell.height));
    holder->setTag(kTagAnswersRow);
    addChild(holder);
    StageExt::alignNodesListHorizontal(row, holder, engine::Vec2(0, 0), 0);
    setNodeAligmentToScreen(holder, 8, engine::Vec2(0, 0));
    holder->setPosition(holder->getPosition() + Dim::P(0, holder->getContentSize().height * 0.25f));
}

void OptionsResetAllPuzzlesScene::onEnter() {
    DummyScene::onEnter();
    AnalyticsManager::appView("OptionsResetAllPuzzlesScene");
}

void OptionsResetAllPuzzlesScene::clickOnButtonWithValue(int value) {
    if (value == firstNumber + secondNumber) {
        // The index moves on before the main menu is run, so the menu comes up after the change.
        OptionsManager::manager()->incPuzzleUserBuildIndex();
        SoundsManager::manager()->playExperienceLong();
        SceneManager::manager()->runSceneMainMenu();
        return;
    }
    SoundsManager::manager()->playClickOnTool();
    SceneManager::manager()->runSceneOptions();
}

bool OptionsResetAllPuzzlesScene::onKeyBack() {
    clickOnClose();
    return true;
}

void OptionsResetAllPuzzlesScene::clickOnClose() {
    SoundsManager::manager()->playClickOnTool();
    SceneManager::manager()->runSceneOptions();
}
