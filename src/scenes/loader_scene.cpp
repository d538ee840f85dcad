/*
 * Runs the start-up as a chain of timed steps: the splash fades in, the loading runs, a fixed wait
 * passes, the splash fades out and the main menu opens. Each step is started by the callback at
 * the end of the previous action sequence. The callbacks hold the screen by a weak reference, so
 * the chain simply stops if the screen is gone.
 */
#include "scenes/loader_scene.h"

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "gateways/game_center_gateway.h"
#include "gateways/pellamy_gateway.h"
#include "gateways/velbrook_gateway.h"
#include "helpers/stage_ext.h"
#include "managers/deal_cross_manager.h"
#include "managers/experience_manager.h"
#include "managers/options_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "app/app_config.h"

LoaderScene* LoaderScene::create() {
    auto* screen = new LoaderScene();
    return autoreleasedOrNull(screen, screen->init());
}

engine::Scene* LoaderScene::createScene() {
    LoaderScene* screen = create();
    if (screen == nullptr) return nullptr;
    // create() alone gives a screen with no splash and no running chain; onCreate starts both.
    screen->onCreate();
    return wrapInScene(screen);
}

void LoaderScene::onCreate() {
    DummyScene::onCreate();
    splash = StageExt::createSpriteSafely("splash.png", false);
    splash->setPosition(Dim::getWorkareaCenter());
    // Starts fully transparent so that the fade to 255 is seen.
    splash->setOpacity(0);
    addChild(splash);
    engine::WeakRef<LoaderScene> self(this);
    splash->runAction(engine::Sequence::create(
        {engine::FadeTo::create(kFadeInSeconds, 255), engine::CallFunc::create([self] {
             if (LoaderScene* screen = self.get()) screen->loadStart();
         })}));
}

void LoaderScene::loadStart() {
    VelbrookGateway::gateway()->startSession();

    RewardsManager* rewards = RewardsManager::manager();
    rewards->dailyReward_setGoalsCount(AppConfig::cfg()->dailyReward_GoalsCount());
    rewards->shortTimeReward_setRewardTimeout(kShortTimeRewardId, AppConfig::cfg()->shortTimeReward_Stars_Timeout());

    // The experience manager reads its record the first time it is asked.
    ExperienceManager::manager();
    PellamyGateway* profile = PellamyGateway::gateway();
    // Set before the session starts, so the level formula is in place from the session's first
    // moment.
    profile->setExperienceForLevelCallback(&ExperienceManager::getExperienceForLevel);
    profile->startSession();
    profile->setLocale(OptionsManager::manager()->getLangCode());

    DealCrossManager::manager()->syncNewDealInfo();

    SoundsManager::manager()->preload();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kMainAtlasFrames, kMainAtlasTexture);

    engine::WeakRef<LoaderScene> self(this);
    // The wait is queued after the calls above return, so slow loading adds to the two seconds
    // instead of being hidden in them.
    runAction(engine::Sequence::create(engine::DelayTime::create(kLoadingSeconds), engine::CallFunc::create([self] {
                                           if (LoaderScene* screen = self.get()) screen->loadComplete();
                                       })));
}

void LoaderScene::loadComplete() {
    engine::WeakRef<LoaderScene> self(this);
    splash->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeOutSeconds, 0), engine::CallFunc::create([self] {
                                                   if (LoaderScene* screen = self.get()) screen->openGameScene();
                                               })));
}

void LoaderScene::openGameScene() {
    // Nothing here waits for the sign-in's result; the menu is requested straight after.
    GameCenterGateway::gateway()->authorize();
    SceneManager::manager()->runSceneMainMenu();
}
