#pragma once

// The shop: a card for the short-time reward (its countdown, or "Collect"
// when it is due) and a card for a rewarded video. Both are redrawn every
// second, so the countdown runs and the video card follows the advert
// network's readiness.

#include <string>

#include "scenes/dummy_scene.h"

class ShopScene : public DummyScene {
public:
    static constexpr const char* kActionCollectShortTimeReward = "collect-short-time-reward";

    static ShopScene* create();
    // `action`: empty, or "collect-short-time-reward" to collect at once.
    static engine::Scene* createScene(const std::string& action);

    void onCreate() override;
    void onEnter() override;

    void drawNavigation();
    void drawShopButtons();
    void clickOnButtonGetShortTimeReward(engine::Node* card);
    // Stars fly from the node's centre to the counter, one added per arrival.
    void doPlayStarsReward(int count, engine::Node* fromNode);

    engine::Node* getCardsHolder() const { return cardsHolder; }

    static constexpr int kTagTimeRewardCard = 9101;
    static constexpr int kTagVideoCard = 9102;
    static constexpr int kTagCardCaption = 9103;
    static constexpr float kRedrawSeconds = 1.0f;
    static constexpr float kCollectDelaySeconds = 0.2f;

private:
    ShopScene() = default;
    engine::Node* createTimeRewardCard();
    engine::Node* createVideoCard();

    engine::Node* cardsHolder = nullptr;
    std::string actionText;
};
