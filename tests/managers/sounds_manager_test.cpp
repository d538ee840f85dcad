/*
 * These tests watch which sound files reach the audio engine, using the engine's own record of
 * calls. A play method builds the path from a short name and asks for one playback, but first
 * looks at the sound option held by the options manager. Preloading takes the same files and does
 * not consult that option. A result of zero means that nothing was played.
 */
#include "managers/sounds_manager.h"

#include <gtest/gtest.h>

#include "managers/options_manager.h"
#include "managers_fixture.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;

class SoundsManagerTest : public ManagersFixture {};

TEST_F(SoundsManagerTest, EachOccasionPlaysItsFileOnceAtFullGain) {
    auto* sounds = SoundsManager::manager();
    // A pointer to member lets one loop call all the methods. Eight methods are listed but two
    // share experience-long.ogg, which is why preloading covers seven files.
    struct Case { unsigned (SoundsManager::*play)(); const char* file; };
    const Case cases[] = {
        {&SoundsManager::playClickOnMenuItem, "sounds/click-on-menuitem.ogg"},
        {&SoundsManager::playClickOnTool, "sounds/click-on-tool.ogg"},
        {&SoundsManager::playLevelComplete, "sounds/level-complete.ogg"},
        {&SoundsManager::playShortClick, "sounds/short-click.ogg"},
        {&SoundsManager::playShowDailyReward, "sounds/show-daily-reward.ogg"},
        {&SoundsManager::playShowDialog, "sounds/show-dialog.ogg"},
        {&SoundsManager::playUseHints, "sounds/experience-long.ogg"},
        {&SoundsManager::playExperienceLong, "sounds/experience-long.ogg"},
    };
    for (const auto& tc : cases) {
        // Clearing the record first makes the single expected play belong to this row and not to
        // an earlier one.
        AudioEngine::instance().clearRecord();
        EXPECT_NE((sounds->*tc.play)(), 0u) << tc.file;
        const auto plays = AudioEngine::instance().recordedPlays();
        ASSERT_EQ(plays.size(), 1u) << tc.file;
        EXPECT_EQ(plays[0].path, tc.file);
        EXPECT_FALSE(plays[0].loop);
        EXPECT_EQ(plays[0].pitch, 1.0f);
        EXPECT_EQ(plays[0].pan, 0.0f);
        EXPECT_EQ(plays[0].gain, 1.0f);
    }
    EXPECT_EQ(SoundsManager::getSoundFilepath("x"), "sounds/x.ogg");
}

TEST_F(SoundsManagerTest, WithSoundsOffNothingPlaysFromTheNextEffectOn) {
    auto* sounds = SoundsManager::manager();
    // The option is changed after the sounds manager was obtained, and the next effect follows it
    // without any new setup.
    OptionsManager::manager()->setIsSoundsEnabled(false);
    EXPECT_FALSE(sounds->isSoundsEnabled());
    EXPECT_EQ(sounds->playShortClick(), 0u);
    EXPECT_EQ(sounds->playLevelComplete(), 0u);
    EXPECT_EQ(sounds->playEffect(nullptr), 0u);
    EXPECT_TRUE(AudioEngine::instance().recordedPlays().empty());
    OptionsManager::manager()->setIsSoundsEnabled(true);
    // Turning the option back on takes effect at once, and the record shows one play because the
    // refused calls above never reached the engine.
    EXPECT_NE(sounds->playShortClick(), 0u);
    EXPECT_EQ(AudioEngine::instance().recordedPlays().size(), 1u);
}

TEST_F(SoundsManagerTest, PreloadTakesTheSevenEffectsInOrderWhateverTheOption) {
    OptionsManager::manager()->setIsSoundsEnabled(false);
    SoundsManager::manager()->preload();
    // A null name adds no entry, so the list below still holds seven paths.
    SoundsManager::manager()->preloadEffect(nullptr);
    std::vector<std::string> preloaded;
    for (const auto& call : AudioEngine::instance().recordedCalls()) {
        // The engine records several kinds of call in one list, so the preloads are picked out and
        // their order is kept.
        if (call.kind == AudioCall::Kind::Preload) preloaded.push_back(call.path);
    }
    const std::vector<std::string> expected = {
        "sounds/click-on-menuitem.ogg", "sounds/click-on-tool.ogg",     "sounds/level-complete.ogg",
        "sounds/short-click.ogg",       "sounds/show-daily-reward.ogg", "sounds/show-dialog.ogg",
        "sounds/experience-long.ogg"};
    EXPECT_EQ(preloaded, expected);
    EXPECT_TRUE(AudioEngine::instance().recordedPlays().empty());
}

}  // namespace
