/*
 * Opens the pause screen over an empty scene and checks its buttons, its sounds switch, and the
 * choice between a rewarded video button and a cached deal banner. What the screen shows depends
 * on the state prepared before pause() is called: the phone's answers, the deal held by
 * DealCrossManager and the server address. makeDealReady() and pngBytes() build that deal, with a
 * real picture or with bytes that cannot be decoded.
 */
#include "scenes/game_pause_scene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/image.h"
#include "engine/services/json.h"
#include "managers/deal_cross_manager.h"
#include "managers/options_manager.h"
#include "tests/scenes/screens/screens_fixture.h"
#include "tests/support/held_request_server.h"

namespace {

class GamePauseSceneTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        level = makeLevel(21, 10, 10);
        below = showEmptyScene();
    }
    GamePauseScene* pause() {
        SceneManager::manager()->runSceneGamePause(level.get());
        advanceFrames(1);
        auto* screen = dynamic_cast<GamePauseScene*>(director()->getRunningScene()->getChildren().front());
        // A failed check here only records the error and null is still returned, so tests that use
        // the pointer assert it again.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // A ready deal whose cached banner holds `bannerBytes`.
    void makeDealReady(const std::string& bannerBytes) {
        const auto document = engine::JsonDocument::parse(
            R"({"status":"success","promoUrl":"https://example.org/app","promoStoreId":"","cacheId":"banner.png",)"
            R"("bannerWidth":400,"bannerHeight":100,"anchorX":0.5,"anchorY":0.0,"toolsOffsetY":60})");
        ASSERT_NE(document, nullptr);
        // The parsed answer has to come first, because the path the banner is written to is taken
        // from the deal it creates.
        DealCrossManager::manager()->syncNewDealInfo_parseResponse(document.get());
        const std::string path = DealCrossManager::manager()->getDeal().getCacheBannerPath();
        ASSERT_FALSE(path.empty());
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // isReady() is asked.
        std::ofstream(path, std::ios::binary) << bannerBytes;
        ASSERT_TRUE(DealCrossManager::manager()->getDeal().isReady());
    }
    // Encodes a plain picture with four bytes per pixel, each 200, so 40 x 10 takes 1600 bytes. If
    // encoding fails the result is an empty string.
    static std::string pngBytes(int width, int height) {
        const std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
        engine::Image image;
        EXPECT_TRUE(image.initWithPixels(width, height, pixels.data()));
        return image.encodePng().value_or("");
    }

    std::unique_ptr<ModelLevel> level;
    engine::Scene* below = nullptr;
};

TEST_F(GamePauseSceneTest, OffersContinueHowToPlayResetCloseAndTheSoundsSwitch) {
    GamePauseScene* screen = pause();
    ASSERT_NE(screen, nullptr);
    for (const char* image : {"tools/tool-close.png", "tools/tool-sounds-on.png", "tools/tool-howtoplay.png",
                              "tools/tool-continue.png", "tools/tool-reset.png"}) {
        EXPECT_NE(buttonOf(image), nullptr) << image;
    }
    const auto shown = texts();
    for (const char* caption : {"HOW TO PLAY", "CONTINUE", "RESET GAME"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), caption), shown.end()) << caption;
    }
    EXPECT_EQ(screen->getCentreMenu()->getPosition(), engine::Vec2(480, 320));
}

TEST_F(GamePauseSceneTest, ContinuePopsBackToThePuzzle) {
    pause();
    ASSERT_TRUE(tapImage("tools/tool-continue.png"));
    advanceFrames(1);
    EXPECT_EQ(director()->getRunningScene(), below);
    EXPECT_EQ(plays("click-on-tool"), 1);
}

TEST_F(GamePauseSceneTest, TheSoundsSwitchClicksBeforeGoingQuiet) {
    pause();
    ASSERT_TRUE(tapImage("tools/tool-sounds-on.png"));
    EXPECT_FALSE(OptionsManager::manager()->isSoundsEnabled());
    // The one click comes from switching the sounds off, so it is played before the setting
    // changes. Switching them on again adds none, and the count stays at 1.
    EXPECT_EQ(plays("click-on-tool"), 1);
    EXPECT_NE(buttonOf("tools/tool-sounds-off.png"), nullptr);
    EXPECT_EQ(buttonOf("tools/tool-sounds-on.png"), nullptr);
    ASSERT_TRUE(tapImage("tools/tool-sounds-off.png"));
    EXPECT_TRUE(OptionsManager::manager()->isSoundsEnabled());
    EXPECT_EQ(plays("click-on-tool"), 1) << "the click was silent: sounds were off";
}

TEST_F(GamePauseSceneTest, AReadyVideoShowsItsButtonAndNoBannerNorDealRequest) {
    // Both offers are ready here, and the video wins: no banner, no request for a new deal, and
    // the menu stays at the centre.
    phone->answers["rewardedVideoDoAction:is-ready"] = "1";
    makeDealReady(pngBytes(40, 10));
    GamePauseScene* screen = pause();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getVideoButton(), nullptr);
    EXPECT_EQ(screen->getDealBanner(), nullptr);
    EXPECT_FALSE(DealCrossManager::manager()->isRequestPending());
    EXPECT_EQ(screen->getCentreMenu()->getPosition(), engine::Vec2(480, 320));
}

TEST_F(GamePauseSceneTest, AReadyDealShowsItsBannerSizedAndAnchoredAndMovesTheMenu) {
    // Only the sync request is matched. Its answer is held until release(), which lets the test
    // see the request while it is still pending.
    tessarine::test::HeldRequestServer deals("/appts/dealCross", [](const httplib::Request& request) {
        return request.get_param_value("action") == "sync";
    });
    ASSERT_TRUE(deals.server.start());
    // Set before pause(), since opening the screen is what sends the request.
    AppConfig::setServerUrl(deals.server.url(""));
    makeDealReady(pngBytes(40, 10));
    GamePauseScene* screen = pause();
    ASSERT_NE(screen, nullptr);
    NodedSprite* banner = screen->getDealBanner();
    ASSERT_NE(banner, nullptr);
    const engine::Rect box = banner->getBoundingBox();
    // The size comes from the deal's bannerWidth and bannerHeight, not from the 40 x 10 picture.
    // The anchor 0.5 puts the middle at 960 * 0.5 = 480, and 0.0 puts the lower edge at 0.
    EXPECT_NEAR(box.size.width, 400, 0.01);
    EXPECT_NEAR(box.size.height, 100, 0.01);
    EXPECT_NEAR(box.getMidX(), 480, 0.01);
    EXPECT_NEAR(box.getMinY(), 0, 0.01);
    EXPECT_TRUE(DealCrossManager::manager()->isRequestPending()) << "new deal information is asked for";
    // toolsOffsetY lifts the menu from 320 to 320 + 60 = 380.
    EXPECT_EQ(screen->getCentreMenu()->getPosition(), engine::Vec2(480, 380));
    // The banner starts fully transparent and has faded in by 1.6 seconds.
    EXPECT_EQ(banner->getOpacity(), 0);
    advance(1.6f);
    EXPECT_EQ(banner->getOpacity(), 255);

    deals.release();
    // The answer is handled on the main thread, so its queue has to be drained before the pending
    // flag can drop.
    EXPECT_TRUE(tessarine::test::drainMainThreadUntil([] { return !DealCrossManager::manager()->isRequestPending(); }));
    EXPECT_EQ(deals.count(), 1);
    EXPECT_NE(screen->getDealBanner(), nullptr) << "a failed answer keeps the banner shown";
}

TEST_F(GamePauseSceneTest, ADamagedBannerFileLeavesThePauseWithoutIt) {
    // The deal counts as ready because the file exists; its content fails only when the screen
    // tries to show it. The menu offset comes from the deal, so it applies without a banner.
    makeDealReady("this is not a picture");
    GamePauseScene* screen = pause();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getDealBanner(), nullptr);
    EXPECT_EQ(screen->getCentreMenu()->getPosition(), engine::Vec2(480, 380)) << "the menu still moves";
    EXPECT_NE(buttonOf("tools/tool-continue.png"), nullptr);
}

}  // namespace
