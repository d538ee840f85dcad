// The rewarded-video flow of the base scene and the stars it pays out.

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/sprite.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/stage_ext.h"
#include "lib/helper.h"
#include "managers/analytics_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "managers/user_vars_manager.h"
#include "scenes/dummy_scene.h"

namespace {

// Plays a rewarded video and turns its success into stars that fly to the toolbar counter. The
// result is noted first and acted on half a second later by an action on the scene. Each star is
// added to the balance when its flight ends, not when the video does, and the toolbar is then
// redrawn.
constexpr float kPayoutDelaySeconds = 0.5f;
constexpr float kStarFlightSeconds = 2.0f;
constexpr float kStarSpread = 100.0f;
constexpr int kFlyingStarZ = 99999;

// The outcome of the last video, read when its payout is due.
bool lastRewardedVideoSucceeded = false;

}  // namespace

void DummyScene::clickOnWatchVideoAd() {
    // Readiness is tested again here because the toolbar checks it only every 0.95 seconds, so its
    // button can outlast the video.
    if (!VelbrookGateway::gateway()->rewardedVideo_isReady()) return;
    engine::WeakRef<DummyScene> self(this);
    SceneManager::manager()->runSceneRewardedVideoPlayer([self](bool success) {
        if (DummyScene* screen = self.get()) screen->rewardedVideoDidComplete(success);
    });
    AnalyticsManager::logShopAction("VideoAd:StartWatch", "");
    SoundsManager::manager()->playClickOnTool();
}

// Only stores the outcome and starts the delay; logging and payout are left to the delayed step.
void DummyScene::rewardedVideoDidComplete(bool success) {
    lastRewardedVideoSucceeded = success;
    engine::WeakRef<DummyScene> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(kPayoutDelaySeconds), engine::CallFunc::create([self] {
                                           if (DummyScene* screen = self.get())
                                               screen->rewardedVideoDidComplete_execAfterDelay();
                                       })));
}

void DummyScene::rewardedVideoDidComplete_execAfterDelay() {
    if (!lastRewardedVideoSucceeded) {
        AnalyticsManager::logShopAction("VideoAd:Failed", "");
        return;
    }
    AnalyticsManager::logShopAction("VideoAd:Success", "");
    RewardsManager* rewards = RewardsManager::manager();
    const engine::Vec2 centre = Dim::getWorkareaCenter();
    // The amount is read on each pass, so the reset has to wait until the loop is over. A reward
    // of 3 launches three single stars, each from its own random point within 100 units of the
    // centre on both axes.
    for (int i = 0; i < rewards->videoAds_getStarsReward(); ++i) {
        // x before y: a seeded run replays the same flights.
        const float x = morvane::Helper::getRandFloat(-kStarSpread, kStarSpread);
        const float y = morvane::Helper::getRandFloat(-kStarSpread, kStarSpread);
        doFlyStarsToCounter(1, centre + Dim::P(x, y));
    }
    rewards->videoAds_resetStarsReward();
}

// The target is the position recorded by the last toolbar build, so a toolbar must have been drawn
// before stars are sent.
void DummyScene::doFlyStarsToCounter(int count, const engine::Vec2& from) {
    engine::WeakRef<DummyScene> self(this);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* star = StageExt::createSpriteSafely("ico-star.png", false);
        if (star == nullptr) return;
        star->setTag(kTagFlyingStar);
        // Far above the toolbar, which is added at 100, so the stars pass over it.
        addChild(star, kFlyingStarZ);
        StageExt::flyAnimateObject(star, from, starsCounterPosition, kStarFlightSeconds, [self] {
            // The balance grows before the redraw, so the new counter already includes this star.
            UserVarsManager::manager()->incHintsCount(1);
            SoundsManager::manager()->playShortClick();
            if (DummyScene* screen = self.get()) screen->drawToolbarShopMenuByLastState();
        });
    }
}
