/*
 * Checks how the device service picks a language number and reports its platform. One test maps
 * locale strings directly; two others go through the process environment, where a helper object
 * clears the locale variables first and restores them at the end. An override set in code beats
 * the environment until it is cleared. Because environment and override are shared by the whole
 * process, a test that touches them must create the helper before anything else.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/services/device.h"

using engine::Device;

namespace {

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnvironment {
public:
    // Starts the test with none of the three variables set, whatever the machine's own locale is.
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The text is copied because unsetenv may invalidate the pointer getenv returned. A
            // variable that was not set is kept as nullopt, so it can be unset again rather than
            // restored as empty.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Runs even when an assertion leaves the test early. Entry i of saved_ belongs to entry i of
    // kNames, an order the constructor sets up.
    ~LocaleEnvironment() {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else ::unsetenv(kNames[i]);
        }
        Device::clearLanguageOverride();
    }
    static void set(const char* name, const char* value) { ::setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

// The number depends on the language part, whatever its case and whether a territory follows after
// an underscore or a hyphen: RU_ru gives 7 just as ru does. C and POSIX count as English, and an
// unknown code such as xx or the three-letter rus gives -1.
TEST(Device, LanguageOfALocale) {
    const struct {
        const char* locale;
        int language;
    } cases[] = {
        {"ru_RU.UTF-8", engine::kLanguageRussian}, {"ru", 7}, {"en_US.UTF-8", 0}, {"de_DE@euro", 4},
        {"pt-BR", 11}, {"nb_NO", 13}, {"ko_KR", 8}, {"zh_CN.GB2312", 1}, {"C", 0}, {"POSIX", 0},
        {"C.UTF-8", 0}, {"RU_ru", 7}, {"xx_YY", -1}, {"", -1}, {"rus", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::languageFromLocale(c.locale), c.language);
    }
}

// Each step adds a stronger variable and leaves the weaker ones set, so each new answer proves
// precedence: LC_ALL beats LC_MESSAGES, which beats LANG.
TEST(Device, LanguageFromTheEnvironmentInPosixOrder) {
    LocaleEnvironment environment;
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageEnglish);  // nothing set
    LocaleEnvironment::set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageRussian);
    LocaleEnvironment::set("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageFrench);
    LocaleEnvironment::set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageGerman);
    // LC_MESSAGES still says French here, yet the answer is English: an unknown language in the
    // strongest variable does not fall through to the next one.
    LocaleEnvironment::set("LC_ALL", "tlh_QO");  // set, but no language of ours
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageEnglish);
}

TEST(Device, OverrideWinsUntilCleared) {
    LocaleEnvironment environment;
    LocaleEnvironment::set("LANG", "en_GB.UTF-8");
    EXPECT_TRUE(Device::setLanguageOverride("ru"));
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageRussian);
    // A rejected override returns false and leaves the earlier one in force.
    EXPECT_FALSE(Device::setLanguageOverride("klingon"));
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageRussian);
    EXPECT_TRUE(Device::setLanguageOverride(""));
    // With the override gone, en_GB from LANG decides again.
    EXPECT_EQ(Device::getLanguage(), engine::kLanguageEnglish);
}

TEST(Device, DesktopIsLinux) {
    EXPECT_EQ(Device::getPlatform(), engine::kPlatformLinux);
    EXPECT_EQ(engine::kPlatformAndroid, 3);
}

}  // namespace
