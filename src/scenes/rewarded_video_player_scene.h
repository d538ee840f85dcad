#pragma once

// The waiting screen over which a rewarded video plays. It tells the screen
// that opened it whether the video was watched to its end, then closes;
// giving up (the close button after a few seconds) counts as not watched.

#include <functional>

#include "scenes/dummy_scene.h"

namespace engine {
class Label;
}

class RewardedVideoPlayerScene : public DummyScene {
public:
    using ResultCallback = std::function<void(bool watched)>;

    static RewardedVideoPlayerScene* create();
    static engine::Scene* createScene(ResultCallback callback);

    void onCreate() override;
    bool offersHowToPlay() const override { return false; }
    // The reward goes to the screen that started the video.
    bool holdsScreensBelow() const override { return true; }
    void onEnter() override;

    void startPlayVideo();
    // Polled while the video plays; the gateway's flag is read and cleared.
    void checkIsSuccessfullyWatched(float dt);
    void execLogicVideoSuccessComplete();
    void execLogicVideoFailed();
    void showCloseButton();

    static constexpr float kStartDelaySeconds = 0.1f;
    static constexpr float kCloseButtonDelaySeconds = 5.0f;
    static constexpr float kPollSeconds = 0.25f;
    static constexpr float kSuccessDelaySeconds = 1.0f;

private:
    RewardedVideoPlayerScene() = default;
    // Reports once and closes the screen.
    void finish(bool watched);

    ResultCallback resultCallback;
    engine::Label* waitingLabel = nullptr;
};
