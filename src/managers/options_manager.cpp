/*
 * Keeps the player's options in memory and mirrors them in the engine's settings store. The first
 * call to manager() builds the instance and loads every option; after that the getters answer from
 * the fields alone. A setter changes its field and then calls the matching save, which writes the
 * field and flushes. Loads and saves share their key constants, so an option has to use the same
 * key in both.
 */
#include "managers/options_manager.h"

#include "engine/services/device.h"
#include "engine/services/settings_store.h"
#include "lib/helper.h"
#include "models/model_level_inputs.h"

namespace {

// Marks a missing key, so -1 can never serve as a real language number: once stored, it would read
// as no choice made.
constexpr int kLangAbsent = -1;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

OptionsManager* OptionsManager::manager() {
    static OptionsManager* instance = [] {
        auto* made = new OptionsManager();
        // Runs while the static is still being initialised, so nothing called from init() may come
        // back to manager(): re-entering the initialisation is undefined behaviour.
        made->init();
        return made;
    }();
    return instance;
}

void OptionsManager::init() {
    // The levels name their save files after the generation.
    ModelLevelInputs::setGenerationSource([] { return OptionsManager::manager()->getPuzzleUserBuildIndex(); });
    // The loads are independent of each other, and each overwrites its field with the stored value
    // or the default.
    loadLangState();
    loadPuzzleUserBuildIndex();
    loadIsSoundsEnabledState();
    loadIsChessGridEnabledState();
    loadIsMarksGridEnabledState();
    loadIsPuzzlePreviewEnabledState();
    loadIsAutoCrossOffEnabledState();
    loadIsColourBlindModeEnabledState();
}

void OptionsManager::setLang(int lang) {
    // The field has to change first, because the save takes its value from there. The other
    // setters follow the same order.
    lang_ = lang;
    saveLangState();
}

std::string OptionsManager::getLangCode() const { return morvane::Helper::getLanguageTypeCode(lang_); }

int OptionsManager::getDefaultLang() {
    return engine::Device::getLanguage() == engine::kLanguageRussian ? engine::kLanguageRussian
                                                                     : engine::kLanguageEnglish;
}

// Moving from 0 to 1, say, gives the levels a new generation to name their saves by. No file is
// deleted here.
void OptionsManager::incPuzzleUserBuildIndex() {
    ++puzzleUserBuildIndex_;
    savePuzzleUserBuildIndex();
}

void OptionsManager::setIsSoundsEnabled(bool enabled) {
    soundsEnabled_ = enabled;
    saveIsSoundsEnabledState();
}

void OptionsManager::setIsChessGridEnabled(bool enabled) {
    chessGridEnabled_ = enabled;
    saveIsChessGridEnabledState();
}

void OptionsManager::setIsMarksGridEnabled(bool enabled) {
    marksGridEnabled_ = enabled;
    saveIsMarksGridEnabledState();
}

void OptionsManager::setIsAutoCrossOffEnabled(bool enabled) {
    autoCrossOffEnabled_ = enabled;
    saveIsAutoCrossOffEnabledState();
}

void OptionsManager::setIsColourBlindModeEnabled(bool enabled) {
    colourBlindModeEnabled_ = enabled;
    saveIsColourBlindModeEnabledState();
}

void OptionsManager::setIsPuzzlePreviewEnabled(bool enabled) {
    puzzlePreviewEnabled_ = enabled;
    saveIsPuzzlePreviewEnabledState();
}

void OptionsManager::loadLangState() {
    // Nothing is stored until the player picks a language, so a device that
    // changes its language before then is followed.
    const int stored = store().getIntegerForKey(kKeyLang, kLangAbsent);
    // A stored choice wins over the device's language. The default goes only into the field, so
    // the key stays absent until a save.
    lang_ = stored == kLangAbsent ? getDefaultLang() : stored;
}

void OptionsManager::saveLangState() {
    store().setIntegerForKey(kKeyLang, lang_);
    // Flushed at each change, so that a choice does not wait for some later write.
    store().flush();
}

void OptionsManager::loadPuzzleUserBuildIndex() {
    // A missing key counts as generation 0, so the first increment stores 1.
    puzzleUserBuildIndex_ = store().getIntegerForKey(kKeyPuzzleUserBuildIndex, 0);
}

void OptionsManager::savePuzzleUserBuildIndex() {
    store().setIntegerForKey(kKeyPuzzleUserBuildIndex, puzzleUserBuildIndex_);
    store().flush();
}

// Sounds are the one switch that starts on; the others below default to off when their key is
// missing.
void OptionsManager::loadIsSoundsEnabledState() { soundsEnabled_ = store().getBoolForKey(kKeySoundsEnabled, true); }

void OptionsManager::saveIsSoundsEnabledState() {
    store().setBoolForKey(kKeySoundsEnabled, soundsEnabled_);
    store().flush();
}

void OptionsManager::loadIsChessGridEnabledState() {
    chessGridEnabled_ = store().getBoolForKey(kKeyChessGridEnabled, false);
}

void OptionsManager::saveIsChessGridEnabledState() {
    store().setBoolForKey(kKeyChessGridEnabled, chessGridEnabled_);
    store().flush();
}

void OptionsManager::loadIsMarksGridEnabledState() {
    marksGridEnabled_ = store().getBoolForKey(kKeyMarksGridEnabled, false);
}

void OptionsManager::saveIsMarksGridEnabledState() {
    store().setBoolForKey(kKeyMarksGridEnabled, marksGridEnabled_);
    store().flush();
}

void OptionsManager::loadIsPuzzlePreviewEnabledState() {
    puzzlePreviewEnabled_ = store().getBoolForKey(kKeyPuzzlePreviewEnabled, false);
}

void OptionsManager::saveIsPuzzlePreviewEnabledState() {
    store().setBoolForKey(kKeyPuzzlePreviewEnabled, puzzlePreviewEnabled_);
    store().flush();
}

void OptionsManager::loadIsAutoCrossOffEnabledState() {
    autoCrossOffEnabled_ = store().getBoolForKey(kKeyAutoCrossOffEnabled, false);
}

void OptionsManager::saveIsAutoCrossOffEnabledState() {
    store().setBoolForKey(kKeyAutoCrossOffEnabled, autoCrossOffEnabled_);
    store().flush();
}

void OptionsManager::loadIsColourBlindModeEnabledState() {
    colourBlindModeEnabled_ = store().getBoolForKey(kKeyColourBlindModeEnabled, false);
}

// A new option needs this same set: a field, a key, a load called from init(), and a save called
// from its setter.
void OptionsManager::saveIsColourBlindModeEnabledState() {
    store().setBoolForKey(kKeyColourBlindModeEnabled, colourBlindModeEnabled_);
    store().flush();
}
