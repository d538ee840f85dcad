#pragma once

// What the game asks of the device: its language, as the engine's language
// number, and the platform number. On the desktop the language comes from
// the locale of the environment (LC_ALL, then LC_MESSAGES, then LANG), unless
// the host overrides it (its --lang option).

#include <string>

namespace engine {

// The engine's language numbers.
enum LanguageType : int {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageDutch = 6,
    kLanguageRussian = 7,
    kLanguageKorean = 8,
    kLanguageJapanese = 9,
    kLanguageHungarian = 10,
    kLanguagePortuguese = 11,
    kLanguageArabic = 12,
    kLanguageNorwegian = 13,
    kLanguagePolish = 14,
    kLanguageTurkish = 15,
    kLanguageUkrainian = 16,
    kLanguageRomanian = 17,
    kLanguageBulgarian = 18,
};

// The engine's platform numbers.
enum PlatformType : int {
    kPlatformWindows = 0,
    kPlatformLinux = 1,
    kPlatformMac = 2,
    kPlatformAndroid = 3,
};

class Device {
public:
    // The override when set, else the environment's locale; English when
    // neither names a known language.
    static int getLanguage();
    // The language number of a locale or language code ("ru", "ru_RU.UTF-8",
    // "pt-BR"); -1 when it is none of the engine's languages. "C" and "POSIX"
    // are English.
    static int languageFromLocale(const std::string& locale);
    // Fixes the language; an empty code removes the override. False (and no
    // change) when the code names no known language.
    static bool setLanguageOverride(const std::string& code);
    static void clearLanguageOverride();

    static int getPlatform();
};

}  // namespace engine
