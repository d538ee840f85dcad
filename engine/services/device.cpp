/*
 * Works out the language and platform the program runs under. An override set by code wins;
 * otherwise the environment is read again on each query. Both routes turn text into a language
 * through languageFromLocale(), whose -1 for unknown text becomes English for the environment but
 * a refusal for an override.
 */
#include "engine/services/device.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>

#include "engine/base/log.h"

namespace engine {
namespace {

// -1: no override.
std::atomic<int>& languageOverride() {
    static std::atomic<int> language{-1};
    return language;
}

struct LanguageCode {
    const char* code;
    int language;
};

constexpr LanguageCode kCodes[] = {
    {"en", kLanguageEnglish},   {"zh", kLanguageChinese},    {"fr", kLanguageFrench},
    {"it", kLanguageItalian},   {"de", kLanguageGerman},     {"es", kLanguageSpanish},
    {"nl", kLanguageDutch},     {"ru", kLanguageRussian},    {"ko", kLanguageKorean},
    {"ja", kLanguageJapanese},  {"hu", kLanguageHungarian},  {"pt", kLanguagePortuguese},
    {"ar", kLanguageArabic},    {"nb", kLanguageNorwegian},  {"nn", kLanguageNorwegian},
    {"no", kLanguageNorwegian}, {"pl", kLanguagePolish},     {"tr", kLanguageTurkish},
    {"uk", kLanguageUkrainian}, {"ro", kLanguageRomanian},   {"bg", kLanguageBulgarian},
};

int languageFromEnvironment() {
    // POSIX order: the first variable that is set and not empty decides.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const int language = Device::languageFromLocale(value);
        // An unknown language still decides: with LC_ALL=sv_SE and LANG=de_DE the answer is
        // English, not German.
        return language < 0 ? kLanguageEnglish : language;
    }
    return kLanguageEnglish;
}

}  // namespace

int Device::languageFromLocale(const std::string& locale) {
    // Without this test "C.UTF-8" would be cut to "c", match no entry and count as unknown.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return kLanguageEnglish;
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;  // stops at _ - . @
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The whole leading run of letters must match: "pt_BR.UTF-8" gives "pt" and is found, while
    // "eng" is not.
    for (const LanguageCode& entry : kCodes)
        if (code == entry.code) return entry.language;
    return -1;
}

int Device::getLanguage() {
    const int forced = languageOverride().load();
    return forced >= 0 ? forced : languageFromEnvironment();
}

// Accepts full locale names as well as bare codes, and an empty string removes the override. An
// unknown code leaves the previous override in force.
bool Device::setLanguageOverride(const std::string& code) {
    if (code.empty()) {
        clearLanguageOverride();
        return true;
    }
    const int language = languageFromLocale(code);
    if (language < 0) {
        logTagged("device", "unknown language " + code);
        return false;
    }
    languageOverride().store(language);
    return true;
}

void Device::clearLanguageOverride() { languageOverride().store(-1); }

// Fixed at compile time; a platform matching none of the tests reports Linux.
int Device::getPlatform() {
#if defined(__ANDROID__)
    return kPlatformAndroid;
#elif defined(_WIN32)
    return kPlatformWindows;
#elif defined(__APPLE__)
    return kPlatformMac;
#else
    return kPlatformLinux;
#endif
}

}  // namespace engine
