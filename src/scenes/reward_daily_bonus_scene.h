#pragma once

// The five-day streak of daily rewards as five cards; one touch on today's
// card collects it, and its stars fly into the counter one by one. Pushed
// over the main menu when a reward is due, popped by its close button.

#include "scenes/dummy_scene.h"

namespace engine {
class Sprite;
class Touch;
}

class RewardDailyBonusScene : public DummyScene {
public:
    static RewardDailyBonusScene* create();
    static engine::Scene* createScene();

    bool init() override;
    void onCreate() override;
    void onEnter() override;

    void clickOnRewardButton();
    void showCloseButton();
    void showMagicState(float dt);

    // Null once collected, and when nothing is due today.
    engine::Sprite* getRewardCard() const { return rewardCard; }
    // The streak day the cards were drawn for: 0 after the last day of a
    // streak was collected today.
    int getCurrentDay() const { return currentDay; }

    static constexpr float kCloseAfterCollectSeconds = 3.5f;
    static constexpr float kMagicInterval = 0.5f;
    static constexpr uint8_t kDimmedOpacity = 128;
    static constexpr int kTagFirstCard = 470001;
    static constexpr int kTagClose = kTagCloseButton;

protected:
    RewardDailyBonusScene() = default;

private:
    void drawCards(bool rewardDue);
    void listenToRewardCard();
    bool cardHit(const engine::Touch* touch) const;

    engine::Sprite* rewardCard = nullptr;  // in the node tree
    engine::Node* closeHolder = nullptr;   // in the node tree
    int currentDay = 0;
};
