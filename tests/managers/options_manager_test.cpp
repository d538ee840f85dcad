/*
 * These tests check how the options singleton picks its values on a first start, reads them back
 * from the settings store and writes them out again. The device language decides the result until
 * a language is stored, and from then on the stored index wins. A setter passes its value to the
 * store and flushes at once, which is why a restart can be used to prove that the value was saved.
 * The text lookups in Localize follow the language that the options hold.
 */
#include "managers/options_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "managers/localize.h"
#include "managers_fixture.h"

namespace {

using engine::SettingsStore;

class OptionsManagerTest : public ManagersFixture {};

TEST_F(OptionsManagerTest, DefaultsOnAFirstStart) {
    auto* options = OptionsManager::manager();
    EXPECT_EQ(options->getLang(), 0);
    EXPECT_EQ(options->getLangCode(), "en");
    EXPECT_EQ(options->getPuzzleUserBuildIndex(), 0);
    EXPECT_TRUE(options->isSoundsEnabled());
    EXPECT_FALSE(options->isChessGridEnabled());
    EXPECT_FALSE(options->isMarksGridEnabled());
    EXPECT_FALSE(options->isPuzzlePreviewEnabled());
    // Reading defaults must not write anything, so the flush counter is still zero after all the
    // getters have run.
    EXPECT_EQ(SettingsStore::instance().flushCount(), 0u);
}

TEST_F(OptionsManagerTest, FirstStartFollowsTheDeviceLanguageWithoutStoringIt) {
    struct Case { const char* device; int expected; };
    const Case cases[] = {{"ru", 7}, {"ru_RU.UTF-8", 7}, {"en", 0}, {"de", 0}, {"uk", 0}};
    for (const auto& tc : cases) {
        ASSERT_TRUE(engine::Device::setLanguageOverride(tc.device));
        // Running init again makes the manager repeat its choice for the overridden device
        // language. A region suffix does not matter: "ru_RU.UTF-8" gives 7 just as "ru" does,
        // while languages other than Russian fall back to 0.
        OptionsManager::manager()->init();
        EXPECT_EQ(OptionsManager::getDefaultLang(), tc.expected) << tc.device;
        EXPECT_EQ(OptionsManager::manager()->getLang(), tc.expected) << tc.device;
        // If the detected language were stored, the 7 from the first row would win over the device
        // in the "en" row, which expects 0.
        EXPECT_FALSE(SettingsStore::instance().hasKey("options.lang")) << tc.device;
    }
    ASSERT_TRUE(engine::Device::setLanguageOverride("ru"));
    OptionsManager::manager()->init();
    EXPECT_EQ(Localize::I()->msg(Localize::kMsgStore), "Магазин");
}

TEST_F(OptionsManagerTest, AStoredLanguageIsKeptEvenOutsideTheGamesTwo) {
    // Index 2 is French and has no texts of its own here, so the code stays "fr" while the message
    // and wiki lookups return the English entries.
    SettingsStore::instance().setIntegerForKey("options.lang", 2);
    ASSERT_TRUE(engine::Device::setLanguageOverride("ru"));
    OptionsManager::manager()->init();
    EXPECT_EQ(OptionsManager::manager()->getLang(), 2);
    EXPECT_EQ(OptionsManager::manager()->getLangCode(), "fr");
    for (int id = 0; id < Localize::kMsgCount; ++id) {
        EXPECT_EQ(Localize::I()->msg(id), Localize::I()->msg_en(id)) << id;
    }
    EXPECT_EQ(Localize::I()->wiki(3), Localize::I()->wiki_en(3));
}

TEST_F(OptionsManagerTest, EverySetterWritesItsKeyAndFlushes) {
    auto* options = OptionsManager::manager();
    struct Case {
        const char* key;
        std::function<void()> set;
        std::function<bool()> get;
    };
    const Case cases[] = {
        {"options.isSoundsEnabled", [&] { options->setIsSoundsEnabled(false); }, [&] { return !options->isSoundsEnabled(); }},
        {"options.isChessGridEnabled", [&] { options->setIsChessGridEnabled(true); }, [&] { return options->isChessGridEnabled(); }},
        {"options.isMarksGridEnabled", [&] { options->setIsMarksGridEnabled(true); }, [&] { return options->isMarksGridEnabled(); }},
        {"options.isPuzzlePreviewEnabled", [&] { options->setIsPuzzlePreviewEnabled(true); }, [&] { return options->isPuzzlePreviewEnabled(); }},
        {"options.lang", [&] { options->setLang(7); }, [&] { return options->getLang() == 7; }},
        {"options.puzzleUserBuildIndex", [&] { options->incPuzzleUserBuildIndex(); }, [&] { return options->getPuzzleUserBuildIndex() == 1; }},
    };
    for (const auto& tc : cases) {
        // The counter is read anew for each row because earlier rows have already raised it;
        // exactly one more flush is expected per setter.
        const auto flushes = SettingsStore::instance().flushCount();
        tc.set();
        EXPECT_TRUE(tc.get()) << tc.key;
        EXPECT_EQ(SettingsStore::instance().flushCount(), flushes + 1) << tc.key;
        EXPECT_TRUE(SettingsStore::instance().hasKey(tc.key)) << tc.key;
    }

    // All of it is on disk: a restart reads the same options.
    restart();
    // The same getters run again through the pointer taken before the restart, so the manager has
    // to stay at the same address.
    for (const auto& tc : cases) EXPECT_TRUE(tc.get()) << tc.key << " after a restart";
    EXPECT_EQ(OptionsManager::manager()->getLangCode(), "ru");
    // The fallback passed here is true, so a false result can come only from the stored value.
    EXPECT_FALSE(SettingsStore::instance().getBoolForKey("options.isSoundsEnabled", true));
}

}  // namespace
