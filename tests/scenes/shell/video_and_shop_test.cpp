/*
 * Follows a rewarded video and the shop from the first tap to the stars in the balance, with a
 * bare launching screen underneath. The player is pushed over the launcher, ends once with true or
 * false, pops itself and hands the result to its callback; the screen below then pays or reports a
 * failure. The waits are written as sums of the steps they cover, such as the poll, the delay
 * before closing, the delay before the stars and their flight. Tests with a balance start from 10,
 * so a video ends at 14 and a time reward at 13.
 */
#include <gtest/gtest.h>

#include "nodes/noded_sprite.h"
#include "scenes/rewarded_video_player_scene.h"
#include "scenes/shop_scene.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

// Keeps the launching screen's pointer so that tests can check that the very same screen is back
// after the player or the shop closes.
class VideoAndShopTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        launcher = showScreen<BareScreen>(BareScreen::createScene());
        ASSERT_NE(launcher, nullptr);
        launcher->drawToolbarShopMenu(true, true, true);
        UserVarsManager::manager()->setHintsCount(10);
    }

    // Pushes the video player with a callback that records its results.
    RewardedVideoPlayerScene* pushPlayer() {
        // The callback writes into this test object, so a player must not outlive the test that
        // pushed it.
        SceneManager::manager()->runSceneRewardedVideoPlayer([this](bool watched) { results.push_back(watched); });
        advanceFrames(1);
        return runningScreen<RewardedVideoPlayerScene>();
    }

    // The phone's side reports the end of the video from a thread of its own.
    static void videoWatched() { VelbrookGateway::gateway()->PRIVATE_rewardedVideo_didCompleteRewardedVideo(true); }

    BareScreen* launcher = nullptr;
    // One entry for each ending reported, so its size shows a double report and its value a wrong
    // one.
    std::vector<bool> results;
};

TEST_F(VideoAndShopTest, AWatchedVideoReportsTrueOnceASecondAfterThePollSeesIt) {
    ASSERT_NE(pushPlayer(), nullptr);
    advance(0.1f);
    // By now the player has gone past any other question to the phone: the last call is the one
    // that starts the video.
    EXPECT_EQ(phone->callsOf("rewardedVideoDoAction").back().args[0], "play");
    advance(1.0f);
    videoWatched();
    advance(0.25f);  // the poll takes the flag
    // 1.15 seconds after the video's end there is still no result, and at 1.3 there is. That
    // covers up to a quarter second for the poll and one second of delay.
    advance(0.9f);
    EXPECT_TRUE(results.empty());
    advance(0.15f);
    EXPECT_EQ(results, std::vector<bool>{true});
    advanceFrames(1);
    EXPECT_EQ(runningScreen<BareScreen>(), launcher);
    // Runs past the moment when the close button would have come, to show that nothing in the
    // closed player reports again.
    advance(5.0f);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(VideoAndShopTest, ARefusedVideoReportsFalseAtOnce) {
    // Only the start is refused; the readiness answer stays positive, so the failure comes from
    // the play call itself.
    phone->answers["rewardedVideoDoAction:play"] = "0";
    ASSERT_NE(pushPlayer(), nullptr);
    advance(0.15f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(runningScreen<BareScreen>(), launcher);
}

TEST_F(VideoAndShopTest, TheCloseButtonComesAfterFiveSecondsAndCountsAsAFailure) {
    RewardedVideoPlayerScene* player = pushPlayer();
    ASSERT_NE(player, nullptr);
    // The button is still missing at 4.9 seconds and can be pressed at 5.1.
    advance(4.9f);
    EXPECT_EQ(countTagged(DummyScene::kTagCloseButton), 0u);
    advance(0.2f);
    ASSERT_TRUE(tapCloseButton());
    EXPECT_EQ(results, std::vector<bool>{false});
    advanceFrames(1);
    EXPECT_EQ(runningScreen<BareScreen>(), launcher);
}

// Pressing close while a success is on its way pops the player once only:
// the launching screen stays.
TEST_F(VideoAndShopTest, TheFirstEndingWins) {
    RewardedVideoPlayerScene* player = pushPlayer();
    ASSERT_NE(player, nullptr);
    advance(5.1f);
    videoWatched();
    // Long enough for the poll to take the flag, but shorter than the one second of delay after
    // it, so the success is pending when the failure arrives.
    advance(0.3f);
    player->execLogicVideoFailed();
    advance(1.5f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(runningScreen<BareScreen>(), launcher);
    // A second pop would have taken the launcher away as well; a wait of 1.5 seconds gave the
    // pending success time to try.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(VideoAndShopTest, TheWholeFlowPaysFourStarsToTheBareScreen) {
    launcher->clickOnWatchVideoAd();
    advanceFrames(1);
    ASSERT_NE(runningScreen<RewardedVideoPlayerScene>(), nullptr);
    advance(0.5f);
    videoWatched();
    // The poll, the delay before closing and a little to spare. After that the launcher needs half
    // a second before the stars set off and up to three more for their flight.
    advance(0.25f + 1.0f + 0.1f);
    ASSERT_EQ(runningScreen<BareScreen>(), launcher);
    advance(0.5f + 3.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 14);
    EXPECT_EQ(shopActions(), (std::vector<std::string>{"VideoAd:StartWatch", "VideoAd:Success"}));
}

TEST_F(VideoAndShopTest, AVideoClosedEarlyPaysNothing) {
    launcher->clickOnWatchVideoAd();
    advance(5.2f);
    ASSERT_TRUE(tapCloseButton());
    advance(4.0f);
    EXPECT_EQ(runningScreen<BareScreen>(), launcher);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 10);
    // The start is reported even though the video is not watched to the end, so each start is
    // followed by its own ending.
    EXPECT_EQ(shopActions(), (std::vector<std::string>{"VideoAd:StartWatch", "VideoAd:Failed"}));
}

TEST_F(VideoAndShopTest, ShopCollectsADueRewardOnOpeningWithTheAction) {
    // The reward is due from the start, because the managers are fresh and nothing has been
    // collected. The action text makes the shop collect it without a tap.
    SceneManager::manager()->runSceneShop("collect-short-time-reward");
    advanceFrames(1);
    ShopScene* shop = runningScreen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    advance(0.15f);
    EXPECT_EQ(countTagged(DummyScene::kTagFlyingStar), 0u);
    advance(0.1f);
    EXPECT_EQ(countTagged(DummyScene::kTagFlyingStar), 3u);
    advance(3.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 13);
    // The next redraw shows a full hour of waiting.
    const engine::Node* card = shop->getCardsHolder()->getChildByTag(ShopScene::kTagTimeRewardCard);
    ASSERT_NE(card, nullptr);
    // The calendar has not moved since the reward was taken, so the full 3600 seconds are still
    // shown.
    EXPECT_EQ(firstLabelText(card), "1:00:00");
}

TEST_F(VideoAndShopTest, ShopWithTheActionPaysNothingWhileTheRewardWaits) {
    RewardsManager::manager()->shortTimeReward_fixUserGainReward(kShortReward);
    // 600 of the 3600 seconds pass, which leaves 3000, shown as 50:00. The action alone must not
    // pay before the rest is over.
    clock->advance(600);
    SceneManager::manager()->runSceneShop("collect-short-time-reward");
    advance(3.0f);
    ShopScene* shop = runningScreen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 10);
    EXPECT_EQ(firstLabelText(shop->getCardsHolder()->getChildByTag(ShopScene::kTagTimeRewardCard)), "50:00");
}

TEST_F(VideoAndShopTest, TwoTouchesOnTheDueCardPayOnce) {
    SceneManager::manager()->runSceneShop("");
    advanceFrames(1);
    ShopScene* shop = runningScreen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    engine::Node* card = shop->getCardsHolder()->getChildByTag(ShopScene::kTagTimeRewardCard);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(firstLabelText(card), "Collect");
    tapNode(card);
    // No frame runs between the two taps, so the first must block the second at once. Otherwise
    // the balance would reach 16.
    tapNode(card);
    advance(3.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 13);
}

TEST_F(VideoAndShopTest, ShopVideoCardFollowsTheReadinessAndItsStarsFlyToTheShopCounter) {
    setVideoReady(false);
    SceneManager::manager()->runSceneShop("");
    advanceFrames(1);
    ShopScene* shop = runningScreen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    // Finds the card again on each call, since a change of readiness may put a new node in its
    // place.
    auto videoCard = [shop] { return shop->getCardsHolder()->getChildByTag(ShopScene::kTagVideoCard); };
    // An empty text stands both for a card without a label and for a label with nothing in it.
    EXPECT_EQ(firstLabelText(videoCard()), "");
    tapNode(videoCard());
    advanceFrames(1);
    EXPECT_EQ(runningScreen<ShopScene>(), shop);

    setVideoReady(true);
    advance(1.0f);
    EXPECT_EQ(firstLabelText(videoCard()), "Watch Video");
    tapNode(videoCard());
    advanceFrames(1);
    ASSERT_NE(runningScreen<RewardedVideoPlayerScene>(), nullptr);
    videoWatched();
    advance(0.35f + 1.0f);
    ASSERT_EQ(runningScreen<ShopScene>(), shop);
    advance(0.5f + 3.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 14);
    // The shop's own counter, without a plus.
    EXPECT_EQ(firstLabelText(shop->getShopToolbar()), "14");
    // Only the star item is there: the shop's counter carries neither the video nor the time
    // reward button.
    EXPECT_EQ(shop->getShopToolbar()->getChildrenCount(), 1u);
}

TEST_F(VideoAndShopTest, ShopClosesBackToTheScreenBelow) {
    SceneManager::manager()->runSceneShop("");
    advanceFrames(1);
    ASSERT_TRUE(tapCloseButton());
    advanceFrames(1);
    EXPECT_EQ(runningScreen<BareScreen>(), launcher);
}

}  // namespace
