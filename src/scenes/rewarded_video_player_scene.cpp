/*
 * Plays a rewarded video behind a waiting label and tells the caller whether it was watched.
 * onCreate sets two delays going, one to start the video and one to bring the close button, and a
 * started video is then polled through the gateway. Success, a video that does not start and the
 * close button all end in finish, which reports the result and pops the scene.
 */
#include "scenes/rewarded_video_player_scene.h"

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "engine/scene/scene.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/helper_label.h"
#include "managers/analytics_manager.h"
#include "managers/localize.h"
#include "managers/scene_manager.h"

namespace {

constexpr const char* kPollKey = "checkIsSuccessfullyWatched";

}  // namespace

RewardedVideoPlayerScene* RewardedVideoPlayerScene::create() {
    auto* screen = new RewardedVideoPlayerScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* RewardedVideoPlayerScene::createScene(ResultCallback callback) {
    RewardedVideoPlayerScene* screen = create();
    if (screen == nullptr) return nullptr;
    // Set before onCreate, so that it is in place for whatever ending comes first. finish takes an
    // empty callback as a sign that all is done and does not pop, so the caller has to pass a real
    // one.
    screen->resultCallback = std::move(callback);
    screen->onCreate();
    return wrapInScene(screen);
}

void RewardedVideoPlayerScene::onCreate() {
    DummyScene::onCreate();
    drawGraphicsBackground();
    waitingLabel = HelperLabel::create(Localize::I()->msg(Localize::kMsgVideoRewardLoading));
    if (waitingLabel != nullptr) {
        waitingLabel->setTextColor(engine::Color4B(255, 255, 255, 255));
        waitingLabel->enableShadow(engine::Color4B(0, 0, 0, 200), Dim::S(1, -1), 0);
        waitingLabel->setPosition(Dim::getWorkareaCenter());
        addChild(waitingLabel);
    }
    engine::WeakRef<RewardedVideoPlayerScene> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelaySeconds), engine::CallFunc::create([self] {
                                           if (auto* screen = self.get()) screen->startPlayVideo();
                                       })));
    // A separate action from the one above, so the close button does not depend on how the start
    // of the video went.
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseButtonDelaySeconds),
                                       engine::CallFunc::create([self] {
                                           if (auto* screen = self.get()) screen->showCloseButton();
                                       })));
}

void RewardedVideoPlayerScene::onEnter() {
    DummyScene::onEnter();
    AnalyticsManager::appView("RewardedVideoPlayer");
}

void RewardedVideoPlayerScene::startPlayVideo() {
    // A refused start is reported as not watched straight away, and no polling begins.
    if (!VelbrookGateway::gateway()->rewardedVideo_play()) {
        execLogicVideoFailed();
        return;
    }
    schedule([this](float dt) { checkIsSuccessfullyWatched(dt); }, kPollSeconds, kPollKey);
}

void RewardedVideoPlayerScene::checkIsSuccessfullyWatched(float) {
    // Until the gateway confirms, each poll ends here and the next one asks again. Polling is not
    // stopped by a success, so more than one delayed ending may be under way; the first to run
    // reports, and finish ignores the rest.
    if (!VelbrookGateway::gateway()->rewardedVideo_isUserSuccessfullyWatchedVideo()) return;
    engine::WeakRef<RewardedVideoPlayerScene> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(kSuccessDelaySeconds), engine::CallFunc::create([self] {
                                           if (auto* screen = self.get()) screen->execLogicVideoSuccessComplete();
                                       })));
}

void RewardedVideoPlayerScene::execLogicVideoSuccessComplete() { finish(true); }

void RewardedVideoPlayerScene::execLogicVideoFailed() { finish(false); }

void RewardedVideoPlayerScene::finish(bool watched) {
    // A second ending (the close button pressed while the success is due)
    // neither reports nor closes anything again.
    if (!resultCallback) return;
    ResultCallback callback;
    // The member is emptied before the call, so a callback that leads back into finish stops at
    // the check above. The local copy also keeps the callback alive while it runs.
    callback.swap(resultCallback);
    // The caller hears the result while this scene is still on the stack; the pop comes after.
    callback(watched);
    SceneManager::manager()->runScenePopOne();
}

void RewardedVideoPlayerScene::showCloseButton() {
    engine::WeakRef<RewardedVideoPlayerScene> self(this);
    drawToolbarCloseButton([self] {
        // Closing counts as not watched, even if the gateway has confirmed the video and only the
        // delay was left.
        if (auto* screen = self.get()) screen->execLogicVideoFailed();
    });
}
