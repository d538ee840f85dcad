/*
 * Launch goes in a fixed order: random seed, process-wide objects, atlas key, frame check, screen
 * metrics and then the loader, so the metrics are set before the first scene is run. A size change
 * keeps the same order, with the workarea recomputed before the scenes are laid out again.
 * Background and foreground notifications pass through DirectorManager, which counts them.
 */
#include "app/app_delegate.h"

#include <cstdlib>

#include "app/app_config.h"
#include "app/dim.h"
#include "app/dim_config.h"
#include "app/director_manager.h"
#include "app/game_objects.h"
#include "build_settings.h"
#include "engine/base/log.h"
#include "engine/nodes/atlas_key.h"
#include "engine/scene/director.h"
#include "lib/helper.h"
#include "managers/scene_manager.h"
#include "managers/sync_manager.h"

AppDelegate::AppDelegate() : AppDelegate([](int status) { std::exit(status); }) {}

AppDelegate::AppDelegate(ExitFunction exitFunction) : exit_(std::move(exitFunction)) {}

void AppDelegate::setServerUrl(const std::string& url) { AppConfig::setServerUrl(url); }

bool AppDelegate::launch() {
    if (seed_) {
        morvane::Helper::initRandSeeds(*seed_);
    } else {
        morvane::Helper::initRandSeeds();
    }
    GameObjects::createAll();
    engine::setAtlasContentKey(build_settings::kAtlasKey[0], build_settings::kAtlasKey[1],
                               build_settings::kAtlasKey[2], build_settings::kAtlasKey[3]);

    // The host made the window (titled kWindowTitle) before handing over; its
    // size is the director's visible size.
    auto* director = engine::Director::getInstance();
    const engine::Size frame = director->getVisibleSize();
    if (frame.width < frame.height) {
        engine::logTagged("app", "portrait frame refused: the game runs in landscape only");
        // The default exit function does not return. An injected one may, and an empty one is
        // skipped, so the return keeps the metrics unset and the loader from running.
        if (exit_) exit_(0);
        return false;
    }
    director->setAnimationInterval(1.0f / 60.0f);
    Dim::init(DimConfig::launchConfigs(), frame);

    // The report lives below the screens; what it changed shows from the main menu.
    SyncManager::manager()->setOnPlayerStateChanged([] { SceneManager::manager()->runSceneMainMenu(); });
    SceneManager::manager()->runSceneLoader();
    return true;
}

void AppDelegate::applicationDidEnterBackground() { DirectorManager::manager()->stopAnimation(); }

// Unforced, so it withdraws a single stop: after two stops, the first call here leaves the
// animation stopped.
void AppDelegate::applicationWillEnterForeground() { DirectorManager::manager()->startAnimation(false); }

void AppDelegate::applicationScreenSizeChanged() {
    Dim::resizeScreen(engine::Director::getInstance()->getVisibleSize());
    SceneManager::manager()->relayoutForScreenChange();
}
