#pragma once

// The guard in front of resetting every puzzle: the player picks the sum of
// two random numbers among five answers. The right one starts a new
// generation of progress files (the old ones stay on disk, unread); any
// other goes back to the options.

#include <cstdint>
#include <vector>

#include "scenes/dummy_scene.h"

class OptionsResetAllPuzzlesScene : public DummyScene {
public:
    static OptionsResetAllPuzzlesScene* create();
    static engine::Scene* createScene();

    void onCreate() override;
    void onEnter() override;
    // As the close button.
    bool onKeyBack() override;
    void clickOnClose();

    void clickOnButtonWithValue(int value);

    // The sum and four wrong answers from 10 to 60, shuffled.
    static std::vector<int> makeAnswers(int sum);

    int32_t getFirstNumber() const { return firstNumber; }
    int32_t getSecondNumber() const { return secondNumber; }
    const std::vector<int>& getAnswers() const { return answers; }

    static constexpr int kAnswerCount = 5;
    static constexpr int kTagAnswerFirst = 9301;  // + the answer's place
    static constexpr int kTagAnswersRow = 9310;
    static constexpr int kTagQuestion = 9311;
    static constexpr int kTagCloseMenu = 9312;

private:
    OptionsResetAllPuzzlesScene() = default;

    int32_t firstNumber = 0;
    int32_t secondNumber = 0;
    std::vector<int> answers;
};
