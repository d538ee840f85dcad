#include "app/game_objects.h"

#include "app/director_manager.h"
#include "engine/services/settings_store.h"
#include "gateways/game_center_gateway.h"
#include "gateways/pellamy_gateway.h"
#include "gateways/simple_share_gateway.h"
#include "gateways/velbrook_gateway.h"
#include "lib/application.h"
#include "lib/device.h"
#include "lib/drive.h"
#include "lib/helper.h"
#include "managers/deal_cross_manager.h"
#include "managers/experience_manager.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/puzzle_cache_manager.h"
#include "managers/rewards_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "managers/sync_manager.h"
#include "managers/user_vars_manager.h"

namespace {

// One line per process-wide object, in launch order: an object may read
// those above it when it starts (the managers read the settings facade, the
// language texts read the options). Each line makes the object through its
// accessor and puts it in the state of a fresh launch.
//
// To add a process-wide object, add its line here, below everything it reads
// at start: `{"Name", [] { Name::manager()->init(); }},` (or just the accessor
// call when it holds nothing worth resetting). Tests reset it from then on.
struct ProcessObject {
    const char* name;
    void (*start)();
};

constexpr ProcessObject kObjects[] = {
    // The maker's library.
    {"Drive", [] { morvane::Drive::shared()->init(); morvane::Drive::shared()->setKeyPrefix(GameObjects::kSettingsKeyPrefix); }},
    {"Helper", [] { morvane::Helper::shared(); }},
    {"Device", [] { morvane::Device::shared(); }},
    {"Application", [] { morvane::Application::shared(); }},
    // The phone side's services.
    {"PellamyGateway", [] { PellamyGateway::gateway()->init(); }},
    {"VelbrookGateway", [] { VelbrookGateway::gateway()->PRIVATE_rewardedVideo_didCompleteRewardedVideo(false); }},
    {"GameCenterGateway", [] { GameCenterGateway::gateway(); }},
    {"SimpleShareGateway", [] { SimpleShareGateway::gateway(); }},
    // The game's rules and data.
    {"OptionsManager", [] { OptionsManager::manager()->init(); }},
    {"Localize", [] { Localize::I()->init(); }},
    {"UserVarsManager", [] { UserVarsManager::manager()->init(); }},
    {"RewardsManager", [] { RewardsManager::manager()->init(); }},
    {"ExperienceManager", [] { ExperienceManager::manager()->init(); }},
    {"SoundsManager", [] { SoundsManager::manager(); }},
    // Its entries outlive every model that points to them, so it is never
    // emptied, not even between tests.
    {"PuzzleCacheManager", [] { PuzzleCacheManager::manager(); }},
    {"DealCrossManager", [] { DealCrossManager::manager()->init(); }},
    {"SyncManager", [] { SyncManager::manager()->init(); }},
    // The screens.
    {"SceneManager", [] { SceneManager::manager()->resetSelectorPathStack(); }},
    // Its count mirrors whether the director runs, which the host owns.
    {"DirectorManager", [] { DirectorManager::manager(); }},
};

void startAll() {
    for (const ProcessObject& object : kObjects) object.start();
}

}  // namespace

void GameObjects::createAll() { startAll(); }

void GameObjects::resetAll() {
    engine::SettingsStore::instance().reset();
    startAll();
}
