#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gateways/game_center_gateway.h"
#include "gateways/simple_share_gateway.h"
#include "gateways/velbrook_gateway.h"
#include "lib/application.h"
#include "lib/device.h"
#include "tests/platform/android/bridge_fixture.h"

namespace {

using jni_test::kApplication;
using jni_test::kDevice;
using jni_test::kGameCenter;
using jni_test::kVelbrook;
using jni_test::text;

// Turns each byte into one UTF-16 unit, which is right for ASCII only; a Cyrillic letter takes two
// bytes in UTF-8 and would come out as two wrong units.
std::u16string widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

using GatewaysOverJniTest = JniBridgeFixture;

TEST_F(GatewaysOverJniTest, ApplicationOpensAddressesAndShowsNotices) {
    morvane::Application* application = morvane::Application::shared();
    // An empty address is dropped on the C++ side: the call count stays at 0. An empty notice,
    // further down, does go through and replaces the previous text.
    application->openURL("");
    EXPECT_EQ(jni_test::number(kApplication, "calls"), 0);

    application->openURL("https://support.tessarine.app/help?topic=1");
    EXPECT_EQ(text(kApplication, "openedUrl"), u"https://support.tessarine.app/help?topic=1");
    // The store page is opened through the same Java field as a plain address, so it overwrites
    // the one recorded before.
    application->openMarketApplicationPage("app.tessarine.other");
    EXPECT_EQ(text(kApplication, "openedUrl"),
              widen(morvane::Application::storePageForId("app.tessarine.other")));

    application->showMessage("Прогресс сохранён");
    EXPECT_EQ(text(kApplication, "message"), u"Прогресс сохранён");
    application->showMessage("");
    EXPECT_EQ(text(kApplication, "message"), u"");
}

TEST_F(GatewaysOverJniTest, ApplicationReadsBundleIdAndVersion) {
    jni_test::setText(kApplication, "bundleId", u"app.tessarine.jni");
    jni_test::setText(kApplication, "version", u"2.0.7");
    EXPECT_EQ(morvane::Application::shared()->getApplicationBundleId(), "app.tessarine.jni");
    EXPECT_EQ(morvane::Application::shared()->getApplicationVersion(), "2.0.7");
}

// Empty texts must arrive as empty strings, not as null. The emoji lies outside the basic plane,
// four bytes in UTF-8 and two units in UTF-16, so it shows whether the conversion handles
// surrogate pairs; JNI's own modified UTF-8 encodes such characters differently.
TEST_F(GatewaysOverJniTest, ShareSendsAllThreeTextsEvenWhenEmpty) {
    struct Case {
        std::string text, link, image;
        std::u16string javaText, javaLink, javaImage;
    } cases[] = {
        {"", "", "", u"", u"", u""},
        {"Я собрал картинку 🧩 https://store.tessarine.app", "https://store.tessarine.app", "/data/shot.png",
         u"Я собрал картинку 🧩 https://store.tessarine.app", u"https://store.tessarine.app", u"/data/shot.png"},
    };
    for (const Case& c : cases) {
        SimpleShareGateway::gateway()->post(c.text, c.link, c.image);
        EXPECT_EQ(text(kApplication, "shareText"), c.javaText);
        EXPECT_EQ(text(kApplication, "shareLink"), c.javaLink);
        EXPECT_EQ(text(kApplication, "shareImage"), c.javaImage);
    }
}

TEST_F(GatewaysOverJniTest, DeviceIdComesFromTheDeviceClass) {
    jni_test::setText(kDevice, "deviceId", u"a1b2c3-device");
    EXPECT_EQ(morvane::Device::shared()->getDeviceId(), "a1b2c3-device");
    EXPECT_EQ(text(kDevice, "lastKey"), u"DeviceId");
    // The stand-in answers null for keys it does not know.
    EXPECT_EQ(morvane::Device::shared()->getDeviceAttrByKey("Model"), "");
    // The recorded key proves that the request reached Java, so the empty result comes from the
    // null answer and not from a call that was skipped.
    EXPECT_EQ(text(kDevice, "lastKey"), u"Model");
}

// The answer must be exactly "YES"; lower case, "1" and an empty answer all count as no. The
// answer affects only the returned value, as the same four commands are sent in every case.
TEST_F(GatewaysOverJniTest, PlayGamesCommandsTakeOnlyYesAsTrue) {
    GameCenterGateway* playGames = GameCenterGateway::gateway();
    struct Case {
        std::u16string answer;
        bool yes;
    } cases[] = {{u"YES", true}, {u"NO", false}, {u"yes", false}, {u"", false}, {u"1", false}};
    for (const Case& c : cases) {
        // Empties the command log so that it holds this case alone. It has to come before setText,
        // because the reset also puts the answer back to its initial state.
        jni_test::resetJavaSide();
        jni_test::setText(kGameCenter, "answer", c.answer);
        EXPECT_EQ(playGames->isAuthorized(), c.yes);
        // 5000000000 does not fit in 32 bits, so a narrowing anywhere on the way would change the
        // digits in the log.
        EXPECT_EQ(playGames->setLeaderboardScores("lb-experience", 5000000000LL), c.yes);
        EXPECT_EQ(playGames->setAchievementUnlock("ach-first"), c.yes);
        // Only the 3 steps travel to Java; the total of 10 does not appear in the command.
        EXPECT_EQ(playGames->setAchievementIncrease("ach-ten", 3, 10), c.yes);
        EXPECT_EQ(text(kGameCenter, "commands"),
                  u"isAuthorized||\n"
                  u"setLeaderboardScores|lb-experience|5000000000\n"
                  u"setAchievementUnlock|ach-first|\n"
                  u"setAchievementIncrease|ach-ten|3\n");
    }
}

TEST_F(GatewaysOverJniTest, PlayGamesScreensSignInAndOneStepAchievements) {
    GameCenterGateway* playGames = GameCenterGateway::gateway();
    playGames->authorize();
    playGames->showDashboardLeaderboards();
    playGames->showDashboardAchievements();
    // With a total of one step there is nothing to count up, so the call is sent as a plain
    // unlock.
    EXPECT_TRUE(playGames->setAchievementIncrease("ach-once", 1, 1));
    // An empty board id and an increase by 0 are refused before the bridge: both return false and
    // leave no line in the log.
    EXPECT_FALSE(playGames->setLeaderboardScores("", 10));
    EXPECT_FALSE(playGames->setAchievementIncrease("ach-ten", 0, 10));
    EXPECT_EQ(text(kGameCenter, "commands"),
              u"signIn||\n"
              u"showDashboardLeaderboards||\n"
              u"showDashboardAchievements||\n"
              u"setAchievementUnlock|ach-once|\n");
}

// Starting a session records the "AppLaunched" view, and an event without a value is sent with 0.
// INT64_MIN is the hardest number to turn into text, as its positive counterpart does not fit in
// 64 bits.
TEST_F(GatewaysOverJniTest, AnalyticsCarriesViewsAndSixtyFourBitValues) {
    VelbrookGateway* analytics = VelbrookGateway::gateway();
    analytics->startSession();
    analytics->logAppView("Главное меню");
    analytics->logEvent("Shop", "Open", "");
    analytics->logEvent("Game", "Complete", "15x15", 9000000000123LL);
    analytics->logEvent("Game", "Refund", "x", INT64_MIN);
    EXPECT_EQ(text(kVelbrook, "views"), u"AppLaunched\nГлавное меню\n");
    EXPECT_EQ(text(kVelbrook, "events"),
              u"Shop|Open||0\n"
              u"Game|Complete|15x15|9000000000123\n"
              u"Game|Refund|x|-9223372036854775808\n");
}

// rewardedVideo_play asks for readiness itself, so "is-ready" appears twice, once for each call.
// When the answer is not "1", no "play" follows, even with a play answer of "1". When it is ready,
// "play" is sent and its own answer decides the result.
TEST_F(GatewaysOverJniTest, RewardedVideoPlaysOnlyWhenReady) {
    VelbrookGateway* advert = VelbrookGateway::gateway();
    struct Case {
        std::u16string ready, play;
        bool isReady, played;
        std::u16string actions;
    } cases[] = {
        {u"1", u"1", true, true, u"is-ready\nis-ready\nplay\n"},
        {u"1", u"0", true, false, u"is-ready\nis-ready\nplay\n"},
        {u"0", u"1", false, false, u"is-ready\nis-ready\n"},
        {u"yes", u"1", false, false, u"is-ready\nis-ready\n"},
    };
    for (const Case& c : cases) {
        jni_test::resetJavaSide();
        jni_test::setText(kVelbrook, "readyAnswer", c.ready);
        jni_test::setText(kVelbrook, "playAnswer", c.play);
        EXPECT_EQ(advert->rewardedVideo_isReady(), c.isReady);
        EXPECT_EQ(advert->rewardedVideo_play(), c.played);
        EXPECT_EQ(text(kVelbrook, "actions"), c.actions);
    }
}

TEST_F(GatewaysOverJniTest, ThrowingJavaSideGivesTheDefaults) {
    jni_test::setFlag(kApplication, "failing", true);
    morvane::Application* application = morvane::Application::shared();
    EXPECT_EQ(application->getApplicationBundleId(), "x");
    // Most JNI functions must not be called while an exception is pending, so the bridge has to
    // clear it before the next call is made.
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    EXPECT_EQ(application->getApplicationVersion(), "x");
    application->openURL("https://tessarine.app");
    SimpleShareGateway::gateway()->post("text", "link", "");
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    // The two reads, openURL and the share each reached Java once, and the count includes calls
    // that threw. A default answered without calling Java would leave the number lower.
    EXPECT_EQ(jni_test::number(kApplication, "calls"), 4);
    EXPECT_EQ(text(kApplication, "openedUrl"), std::nullopt);

    // A failure is not remembered: the next call reaches the method again.
    jni_test::setFlag(kApplication, "failing", false);
    EXPECT_EQ(application->getApplicationBundleId(), "app.tessarine.test");
}

// Sends the gateways' calls on to the JNI bridge with the class or the
// method renamed, so they reach a JVM where that class or method is missing.
class RenamingBridge : public engine::PlatformBridge {
public:
    // Shares ownership of the inner bridge, which therefore stays alive while this one is
    // installed in its place.
    RenamingBridge(std::shared_ptr<engine::PlatformBridge> inner, std::string classPrefix, std::string methodSuffix)
        : inner_(std::move(inner)), classPrefix_(std::move(classPrefix)), methodSuffix_(std::move(methodSuffix)) {}
    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<std::string>& args) override {
        // The prefix goes before the class name and the suffix after the method name; an empty one
        // leaves its name unchanged. Signature and arguments pass through untouched, so the lookup
        // alone fails.
        return inner_->callStaticString(classPrefix_ + className, method + methodSuffix_, signature, args);
    }
    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override {
        return inner_->callStaticVoid(classPrefix_ + className, method + methodSuffix_, signature, args);
    }

private:
    std::shared_ptr<engine::PlatformBridge> inner_;
    std::string classPrefix_, methodSuffix_;
};

// Each case spoils one half of the lookup: "missing/" in front of the class, or "Gone" after the
// method. Both must end in the same defaults as a Java side that throws.
TEST_F(GatewaysOverJniTest, MissingClassesAndMethodsGiveTheDefaults) {
    struct Case {
        const char* what;
        const char* classPrefix;
        const char* methodSuffix;
    } cases[] = {{"missing class", "missing/", ""}, {"missing method", "", "Gone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the fixture's bridge for this case and wraps that same object, so calls still
        // pass through the real JNI code. TearDown uninstalls whichever bridge is in place at the
        // end.
        engine::PlatformBridge::install(std::make_shared<RenamingBridge>(bridge, c.classPrefix, c.methodSuffix));
        EXPECT_EQ(morvane::Application::shared()->getApplicationBundleId(), "x");
        EXPECT_EQ(morvane::Application::shared()->getApplicationVersion(), "x");
        morvane::Application::shared()->openURL("https://tessarine.app");
        SimpleShareGateway::gateway()->post("text", "link", "/data/shot.png");
        EXPECT_EQ(morvane::Device::shared()->getDeviceId(), "");
        EXPECT_FALSE(GameCenterGateway::gateway()->isAuthorized());
        // The raw answer is an empty string, which is not "YES"; that agrees with isAuthorized
        // returning false above.
        EXPECT_EQ(GameCenterGateway::gateway()->JavaExec("isAuthorized"), "");
        VelbrookGateway::gateway()->logEvent("Shop", "Open", "");
        EXPECT_FALSE(VelbrookGateway::gateway()->rewardedVideo_isReady());
        EXPECT_FALSE(VelbrookGateway::gateway()->rewardedVideo_play());
        // A failed class or method lookup leaves a Java exception pending, just as a throwing
        // method does, and it must have been cleared by now.
        EXPECT_FALSE(jni_test::env()->ExceptionCheck());
        EXPECT_EQ(jni_test::number(kApplication, "calls"), 0);
        EXPECT_EQ(text(kGameCenter, "commands"), u"");
        EXPECT_EQ(text(kVelbrook, "events"), u"");
    }
}

}  // namespace
