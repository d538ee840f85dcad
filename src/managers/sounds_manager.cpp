/*
 * Maps an effect id to a file path and passes it to the audio engine. Preloading and playing build
 * the path with the same function, so an effect is played under the very path it was preloaded
 * with.
 */
#include "managers/sounds_manager.h"

#include "engine/services/audio_engine.h"
#include "managers/options_manager.h"

SoundsManager* SoundsManager::manager() {
    static SoundsManager* instance = new SoundsManager();
    return instance;
}

bool SoundsManager::isSoundsEnabled() const { return OptionsManager::manager()->isSoundsEnabled(); }

std::string SoundsManager::getSoundFilepath(const std::string& id) { return "sounds/" + id + ".ogg"; }

void SoundsManager::preloadEffect(const char* id) {
    if (!id) return;
    engine::AudioEngine::instance().preloadEffect(getSoundFilepath(id));
}

void SoundsManager::preload() {
    // These are the seven ids the play methods use; add a new one here as well, or preload leaves
    // it out.
    for (const char* id : {kClickOnMenuItem, kClickOnTool, kLevelComplete, kShortClick, kShowDailyReward,
                           kShowDialog, kExperienceLong}) {
        preloadEffect(id);
    }
}

unsigned SoundsManager::playEffect(const char* id) {
    // The option is read at every play so that switching it off silences
    // the very next effect.
    if (!id || !isSoundsEnabled()) return 0;
    return engine::AudioEngine::instance().playEffect(getSoundFilepath(id), false, 1.0f, 0.0f, 1.0f);
}
