/*
 * Checks the fixed reward numbers, the replaceable addresses and the support link that AppConfig
 * builds. Addresses and the user id source are static and outlive a test, so they are put back
 * afterwards. To compare the link exactly, the fixture fixes the clock and one test seeds the
 * random numbers; where nothing is seeded, a pattern is matched instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>

#include "app/app_config.h"
#include "app/game_objects.h"
#include "build_settings.h"
#include "engine/base/clock.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "lib/drive.h"
#include "lib/helper.h"
#include "managers/user_vars_manager.h"
#include "tests/support/recording_bridge.h"

namespace {

namespace fs = std::filesystem;

TEST(AppConfigTest, FixedNumbers) {
    EXPECT_EQ(AppConfig::cfg()->getHintsCountOnLaunch(), 50);
    EXPECT_EQ(AppConfig::cfg()->dailyReward_GoalsCount(), 5);
    EXPECT_EQ(AppConfig::cfg()->shortTimeReward_Stars_Reward(), 3);
    EXPECT_EQ(AppConfig::cfg()->shortTimeReward_Stars_Timeout(), 3600);
    // Rewards exist for days 1 to 5; the neighbours 0 and 6 and the far values -1 and 100 must
    // give 0.
    const std::pair<int, int> days[] = {{-1, 0}, {0, 0}, {1, 5}, {2, 7}, {3, 9}, {4, 12}, {5, 15}, {6, 0}, {100, 0}};
    for (const auto& [day, stars] : days) EXPECT_EQ(AppConfig::dailyReward_RewardOnDay(day), stars) << day;
}

TEST(AppConfigTest, AddressesStartAsTheBuildSettingsAndCanBeReplaced) {
    EXPECT_EQ(AppConfig::getServerUrl(), build_settings::kServerUrl);
    EXPECT_EQ(AppConfig::getStoreUrl(), build_settings::kStoreUrl);
    EXPECT_EQ(AppConfig::getSupportSiteUrl(), build_settings::kSupportUrl);

    // Both trailing slashes have to go, since paths are appended with a slash of their own.
    AppConfig::setServerUrl("http://127.0.0.1:9000//");
    EXPECT_EQ(AppConfig::getServerUrl(), "http://127.0.0.1:9000");
    AppConfig::setServerUrl("");
    EXPECT_EQ(AppConfig::getServerUrl(), build_settings::kServerUrl);
}

class SupportUrlTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // This fixed second reappears as the first part of the build tag.
        engine::Clock::install(std::make_shared<engine::FixedClock>(1766448000));
        AppConfig::setSupportSiteUrl("https://help.example.org");
    }
    void TearDown() override {
        AppConfig::setSupportSiteUrl("");
        AppConfig::setUserIdSource(nullptr);
        engine::Clock::install(nullptr);
        BridgeFixture::TearDown();
    }
};

TEST_F(SupportUrlTest, CarriesAppUserPlatformAndAFreshTag) {
    bridge->answers["getApplicationBundleId"] = "app.example.game";
    EXPECT_EQ(AppConfig::getMarketApplicationId(), "app.example.game");
    AppConfig::setUserIdSource([] { return std::string("123.456.789:0A1B2C"); });

    srand48(11);
    // Works out the expected number by hand: lrand48() gives 31 bits, so dividing by 2^31 yields a
    // value from 0 up to, but not including, 1. The later step through float matters, because its
    // roughly seven digits can change the sixth decimal.
    const double fraction = static_cast<double>(lrand48()) / 2147483648.0;
    char tag[64];
    std::snprintf(tag, sizeof tag, "1766448000.%.6f", static_cast<double>(static_cast<float>(fraction)));
    morvane::Helper::initRandSeeds(11);
    EXPECT_EQ(AppConfig::getSupportUrl(),
              std::string("https://help.example.org/support/feedback?app=app.example.game&ruid=123.456.789:0A1B2C"
                          "&platform=linux&build=") + tag);
}

TEST_F(SupportUrlTest, ValuesThatWouldBreakTheQueryAreEscaped) {
    bridge->reachable = false;  // the id reads "x"
    const std::string url = AppConfig::getSupportUrl("a&b=c d#e");
    // The fraction is unseeded, so any six digits pass; [01] admits 1.000000, to which a value
    // just below 1 rounds when printed. Escapes use lower-case hex, "=" becoming %3d.
    EXPECT_TRUE(std::regex_match(
        url, std::regex(R"(https://help\.example\.org/support/feedback\?app=x&ruid=a%26b%3dc%20d%23e&platform=linux&build=1766448000\.[01]\.\d{6})")))
        << url;
}

TEST_F(SupportUrlTest, TheUserIdComesFromTheUserVariables) {
    const fs::path folder = fs::temp_directory_path() / "support-url-test";
    fs::remove_all(folder);
    const std::string previous = engine::FileUtils::instance().getWritablePath();
    engine::FileUtils::instance().setWritablePath(folder.string());
    GameObjects::resetAll();

    // Asked for before getUserId(), so the link has to obtain the id without the test's help.
    const std::string url = AppConfig::getSupportUrl();
    const std::string id = UserVarsManager::manager()->getUserId();
    EXPECT_FALSE(id.empty());
    EXPECT_NE(url.find("&ruid=" + id + "&platform="), std::string::npos) << url;

    GameObjects::resetAll();
    engine::SettingsStore::instance().reset();
    engine::FileUtils::instance().setWritablePath(previous);
    fs::remove_all(folder);
}

}  // namespace
