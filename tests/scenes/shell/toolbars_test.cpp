/*
 * Draws the base scene's toolbars, profile panel and Play Games buttons on a bare screen and
 * checks their place, text and reaction to taps. Two kinds of time are at work: advance and
 * advanceFrames run the director, while clock->advance moves only the calendar the rewards are
 * counted on. A countdown test therefore moves the calendar first and then runs frames, so that
 * the label is written again. Results are read back from the node tree, the managers and the calls
 * the phone side has recorded. The phone's answers can be changed in the middle of a test, and the
 * screen picks the change up by itself as frames pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nodes/menu.h"
#include "engine/nodes/sprite.h"
#include "nodes/noded_sprite.h"
#include "scenes/options_scene.h"
#include "scenes/rewarded_video_player_scene.h"
#include "scenes/shop_scene.h"
#include "tests/scenes/shell/shell_fixture.h"
#include "tests/support/held_request_server.h"

namespace {

// Shows a new BareScreen for each test. The base SetUp must run first, since it prepares the
// assets, the managers and the phone that the screen is drawn from.
class ToolbarsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        screen = showScreen<BareScreen>(BareScreen::createScene());
        ASSERT_NE(screen, nullptr);
    }

    // Looks the item up by its tag on each call, because the toolbar can be redrawn between two
    // reads and an old pointer would then be stale. The label is taken to be the item's last
    // child. A toolbar must have been drawn before; null comes back when it was drawn without the
    // time reward.
    engine::Node* timeRewardLabel() const {
        engine::Node* item = screen->getShopToolbar()->getChildByTag(DummyScene::kTagShopTimeRewardItem);
        return item == nullptr ? nullptr : item->getChildren().back();
    }
    // Gives "?" when there is no label, so a comparison fails with a readable value instead of
    // reading through null.
    std::string timeRewardText() const {
        auto* label = dynamic_cast<engine::Label*>(timeRewardLabel());
        return label == nullptr ? "?" : label->getString();
    }

    // Set again in SetUp for each test. The pointer does not keep the screen alive; the running
    // scene does.
    BareScreen* screen = nullptr;
};

TEST_F(ToolbarsTest, OptionsToggleSitsInTheCornerAndHowToPlayLeftOfIt) {
    screen->drawToolbarOptionsMenu();
    engine::Menu* options = screen->getOptionsMenu();
    engine::Menu* howTo = screen->getHowToPlayMenu();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(howTo, nullptr);
    const engine::Size o = options->getContentSize();
    // The centre is half the menu's size plus a margin of 6 away from the right and bottom edges,
    // cut to whole units. A menu 75 wide, for example, would give 960 - 6 - 37.5 = 916.5, so x is
    // 916.
    EXPECT_EQ(options->getPosition(),
              engine::Vec2(std::trunc(960 - 6 - o.width / 2), std::trunc(6 + o.height / 2)));
    const engine::Size h = howTo->getContentSize();
    // The whole width is taken off after the cut, not inside it, and the two differ for a
    // fractional width: 75.5 gives 916 - 75.5 = 840.5 here, but 840 if all of it were cut. The
    // step to the left is this menu's own width, so the two buttons touch when they are equally
    // wide.
    EXPECT_EQ(howTo->getPosition(),
              engine::Vec2(std::trunc(960 - 6 - h.width / 2) - h.width, std::trunc(6 + h.height / 2)));
}

TEST_F(ToolbarsTest, TheOptionsToggleOpensTheOptionsInPlace) {
    screen->drawToolbarOptionsMenu();
    tap(screen->getOptionsMenu()->convertToWorldSpace(engine::Vec2(0, 0)));
    advanceFrames(1);
    EXPECT_NE(runningScreen<OptionsScene>(), nullptr);
    // A depth of 1 tells a replaced scene from a pushed one, which would leave the bare screen
    // underneath.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
}

TEST_F(ToolbarsTest, StarsToolbarStacksItsItemsAtTheTopRight) {
    screen->drawToolbarShopMenu(true, true, true);
    engine::Node* toolbar = screen->getShopToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->getLocalZOrder(), 100);
    // Three items of 88 units make a column 264 high. Its centre is therefore 132 below the top
    // margin, at y = 640 - 6 - 132 = 502, and 44 inside the right margin, at x = 910.
    EXPECT_EQ(toolbar->getContentSize(), engine::Size(88, 3 * 88));
    EXPECT_EQ(toolbar->getPosition(), engine::Vec2(960 - 6 - 44, 640 - 6 - 132));
    ASSERT_EQ(toolbar->getChildrenCount(), 3u);
    EXPECT_EQ(toolbar->getChildren()[0]->getTag(), DummyScene::kTagShopStarItem);
    EXPECT_EQ(toolbar->getChildren()[1]->getTag(), DummyScene::kTagShopVideoItem);
    EXPECT_EQ(toolbar->getChildren()[2]->getTag(), DummyScene::kTagShopTimeRewardItem);
    // The target of flying stars is the star item's centre.
    const engine::Node* star = toolbar->getChildren()[0];
    EXPECT_EQ(screen->getStarsCounterPosition(), centreOf(star));
}

TEST_F(ToolbarsTest, ABalanceOfZeroShowsZero) {
    UserVarsManager::manager()->setHintsCount(0);
    screen->drawToolbarShopMenu(true, false, false);
    EXPECT_EQ(firstLabelText(screen->getShopToolbar()), "0");
    UserVarsManager::manager()->setHintsCount(1234);
    // Redraws with the flags of the last drawToolbarShopMenu call. The single child checked below
    // shows that the video and time reward items are still left out.
    screen->drawToolbarShopMenuByLastState();
    EXPECT_EQ(firstLabelText(screen->getShopToolbar()), "1234");
    EXPECT_EQ(screen->getShopToolbar()->getChildrenCount(), 1u);
}

TEST_F(ToolbarsTest, CountdownTurnsIntoGetAndPulsesWhenTheRewardIsDue) {
    // Starts the wait of 3600 seconds at the calendar's present moment. Moving on by 3538 leaves
    // 62 seconds, shown as 1:02, and 61 more leave one, shown as 0:01.
    RewardsManager::manager()->shortTimeReward_fixUserGainReward(kShortReward);
    clock->advance(3600 - 62);
    screen->drawToolbarShopMenu(true, false, true);
    advanceFrames(1);
    EXPECT_EQ(timeRewardText(), "1:02");
    clock->advance(61);
    // The calendar alone does not change the label; frames have to run before the new text can be
    // read.
    advance(0.95f);
    EXPECT_EQ(timeRewardText(), "0:01");
    EXPECT_FLOAT_EQ(timeRewardLabel()->getScale(), 1.0f);

    clock->advance(1);
    advance(0.95f);
    EXPECT_EQ(timeRewardText(), "Get!");
    // Half a pulse lasts 0.475 seconds and takes the label from 1.0 to 1.25; the second half
    // brings it back. The tolerance of 0.02 allows for frames that do not fall exactly on the
    // turning points.
    advance(0.475f);
    EXPECT_NEAR(timeRewardLabel()->getScale(), 1.25f, 0.02f);
    advance(0.475f);
    EXPECT_NEAR(timeRewardLabel()->getScale(), 1.0f, 0.02f);
}

TEST_F(ToolbarsTest, TheDueRewardTextStaysInsideTheButtonsInnerRingAtTheTopOfItsPulse) {
    struct Case {
        const char* language;
        const char* text;
        bool shrunk;
    };
    // The short English word keeps the normal font size, while the longer Russian one has to be
    // made smaller to fit. Both ways through the sizing rule are covered.
    for (const Case& c : {Case{"en", "Get!", false}, Case{"ru", "Забрать", true}}) {
        SCOPED_TRACE(c.language);
        // The language is changed before the managers are reset and the toolbar is drawn again, so
        // the button's text is made in the language of this case.
        ASSERT_TRUE(engine::Device::setLanguageOverride(c.language));
        GameObjects::resetAll();
        screen->drawToolbarShopMenu(true, false, true);
        advanceFrames(1);
        auto* label = dynamic_cast<engine::Label*>(timeRewardLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.text);
        const float button = screen->getShopToolbar()->getChildByTag(DummyScene::kTagShopTimeRewardItem)
                                 ->getContentSize().width;
        // The ring inside the purple disc is 58 of the button's 88 units.
        EXPECT_LE(label->getContentSize().width * 1.25f, button * 58 / 88 + 0.01f);
        // Compares two yes or no answers: the font must be below the normal 22 for the long word,
        // and must not be for the short one.
        EXPECT_EQ(label->getFontSize() < Dim::FS(22), c.shrunk) << label->getFontSize();
    }
}

TEST_F(ToolbarsTest, TheDueRewardButtonOpensTheShopThatCollectsIt) {
    UserVarsManager::manager()->setHintsCount(10);
    screen->drawToolbarShopMenu(true, false, true);
    advanceFrames(2);
    tapNode(screen->getShopToolbar()->getChildByTag(DummyScene::kTagShopTimeRewardItem));
    advanceFrames(1);
    ASSERT_NE(runningScreen<ShopScene>(), nullptr);
    // The shop waits 0.2 seconds before it pays; the other 3 seconds leave time for the stars to
    // land. The reward is 3 stars, so 10 becomes 13.
    advance(0.2f + 3.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 13);
    // The wait starts again from 3600 once the reward is taken. A bound of 3500 proves the restart
    // without depending on the exact second.
    EXPECT_GT(RewardsManager::manager()->shortTimeReward_getTimeUntilReward(kShortReward), 3500);
}

TEST_F(ToolbarsTest, TheRewardButtonDoesNothingWhileCountingDown) {
    // Taking the reward first is what makes the button count down, since with fresh managers the
    // reward is already due.
    RewardsManager::manager()->shortTimeReward_fixUserGainReward(kShortReward);
    screen->drawToolbarShopMenu(true, false, true);
    advanceFrames(2);
    tapNode(screen->getShopToolbar()->getChildByTag(DummyScene::kTagShopTimeRewardItem));
    // Gives a scene change time to take effect, so an unwanted shop would be seen here.
    advanceFrames(2);
    EXPECT_EQ(runningScreen<BareScreen>(), screen);
}

TEST_F(ToolbarsTest, TheStarItemOpensTheShopOnlyWithAPlus) {
    // The first flag is the plus. Without it the star item only shows the balance and a tap on it
    // is ignored.
    screen->drawToolbarShopMenu(false, false, false);
    tapNode(screen->getShopToolbar()->getChildByTag(DummyScene::kTagShopStarItem));
    advanceFrames(2);
    EXPECT_EQ(runningScreen<BareScreen>(), screen);

    screen->drawToolbarShopMenu(true, false, false);
    tapNode(screen->getShopToolbar()->getChildByTag(DummyScene::kTagShopStarItem));
    advanceFrames(1);
    EXPECT_NE(runningScreen<ShopScene>(), nullptr);
}

TEST_F(ToolbarsTest, VideoItemComesAndGoesWithTheVideoReadiness) {
    setVideoReady(false);
    // The second flag only asks for the video item; whether it is drawn depends on the phone's
    // answer at that moment.
    screen->drawToolbarShopMenu(true, true, false);
    EXPECT_EQ(countTagged(DummyScene::kTagShopVideoItem), 0u);
    advance(1.0f);
    EXPECT_EQ(countTagged(DummyScene::kTagShopVideoItem), 0u);

    setVideoReady(true);
    // Readiness is asked for again while frames run, and one second is enough for the toolbar to
    // notice a change in either direction.
    advance(1.0f);
    EXPECT_EQ(countTagged(DummyScene::kTagShopVideoItem), 1u);
    EXPECT_EQ(screen->getShopToolbar()->getContentSize().height, 2 * 88.0f);

    setVideoReady(false);
    advance(1.0f);
    EXPECT_EQ(countTagged(DummyScene::kTagShopVideoItem), 0u);
    // The toolbar has been rebuilt twice by now. Finding one shows that a rebuild replaces the old
    // one and does not add another on top.
    EXPECT_EQ(countTagged(DummyScene::kTagShopToolbar), 1u);
}

TEST_F(ToolbarsTest, ACompletedVideoPaysItsStarsHalfASecondLaterOnePerArrival) {
    UserVarsManager::manager()->setHintsCount(5);
    screen->drawToolbarShopMenu(true, true, true);
    // Calls the ending directly, as if a player had just closed, so the delays below are counted
    // from here.
    screen->rewardedVideoDidComplete(true);
    // The stars set off half a second after the ending: none are there at 0.45 seconds, and all
    // four at 0.55.
    advance(0.45f);
    EXPECT_EQ(countTagged(DummyScene::kTagFlyingStar), 0u);
    advance(0.1f);
    EXPECT_EQ(countTagged(DummyScene::kTagFlyingStar), 4u);
    // Success is reported when the stars set off at the latest, not when they land.
    EXPECT_EQ(shopActions(), std::vector<std::string>{"VideoAd:Success"});

    // The counter goes up star by star as they land.
    std::vector<int> seen;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        advanceFrames(1);
        const int hints = UserVarsManager::manager()->getHintsCount();
        // Keeps a value only when it differs from the last one, so the list holds the steps of the
        // balance. Landing in pairs would give 5, 7, 9 and pass the size check below; paying all
        // at once would give 5, 9 and fail it.
        if (seen.empty() || seen.back() != hints) seen.push_back(hints);
    }
    // Two stars may land in the same frame, but not all four at once.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 5);
    EXPECT_EQ(seen.back(), 9);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(firstLabelText(screen->getShopToolbar()), "9");
    EXPECT_EQ(countTagged(DummyScene::kTagFlyingStar), 0u);
}

TEST_F(ToolbarsTest, AFailedVideoPaysNothing) {
    UserVarsManager::manager()->setHintsCount(5);
    screen->drawToolbarShopMenu(true, true, true);
    screen->rewardedVideoDidComplete(false);
    // Outlasts the half second of delay and the flights of a paid video, so late stars would be
    // seen too.
    advance(4.0f);
    EXPECT_EQ(countTagged(DummyScene::kTagFlyingStar), 0u);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 5);
    EXPECT_EQ(shopActions(), std::vector<std::string>{"VideoAd:Failed"});
}

TEST_F(ToolbarsTest, NoVideoReadyMeansTheVideoButtonDoesNothing) {
    setVideoReady(false);
    screen->clickOnWatchVideoAd();
    advanceFrames(2);
    EXPECT_EQ(runningScreen<BareScreen>(), screen);
    // No StartWatch is reported either, so the readiness check comes before the report as well as
    // before the scene change.
    EXPECT_TRUE(shopActions().empty());
}

TEST_F(ToolbarsTest, ProfileVideoButtonAppearsOnceReadyAndPopsInOnlyTheFirstTime) {
    setVideoReady(false);
    screen->drawGraphicsProfileMenu(false);
    // Whether the button pops in depends on a flag shared by all screens, which the fixture's
    // SetUp resets. Without that reset, the result would depend on the tests that ran before.
    screen->drawRwVideoButtonNearProfile();
    advance(2.0f);
    EXPECT_EQ(countTagged(DummyScene::kTagProfileVideoButton), 0u);

    setVideoReady(true);
    advance(1.0f);
    std::vector<engine::Node*> found =
        findAll([](const engine::Node& n) { return n.getTag() == DummyScene::kTagProfileVideoButton; });
    ASSERT_EQ(found.size(), 1u);
    engine::Node* holder = found[0];
    EXPECT_EQ(holder->getLocalZOrder(), 100);
    // Caught in the middle of its pop, the holder is still below full size; one more second lets
    // the movement finish.
    EXPECT_LT(holder->getScale(), 1.0f);
    advance(1.0f);
    EXPECT_FLOAT_EQ(holder->getScale(), 1.0f);
    // The centre lies 220 to the right of the middle of the screen, at x = 700, and the lower edge
    // is 6 above the bottom, cut to whole units.
    EXPECT_EQ(holder->getPosition(),
              engine::Vec2(480 + 220, std::trunc(6 + holder->getContentSize().height / 2)));

    // Another screen while the flag is set: the button is simply there.
    BareScreen* other = showScreen<BareScreen>(BareScreen::createScene());
    other->drawRwVideoButtonNearProfile();
    found = findAll([](const engine::Node& n) { return n.getTag() == DummyScene::kTagProfileVideoButton; });
    ASSERT_EQ(found.size(), 1u);
    // No frame has run since the drawing, so full size here means there was no pop at all.
    EXPECT_FLOAT_EQ(found[0]->getScale(), 1.0f);
}

TEST_F(ToolbarsTest, TheProfileVideoButtonHidesAndStartsTheVideo) {
    screen->drawRwVideoButtonNearProfile();
    advance(1.0f);
    std::vector<engine::Node*> found =
        findAll([](const engine::Node& n) { return n.getTag() == DummyScene::kTagProfileVideoButton; });
    ASSERT_EQ(found.size(), 1u);
    engine::Node* button = found[0]->getChildren().front();
    tapNode(button);
    // Hidden within the tap itself, before the next frame brings the player, so a second tap has
    // nothing to press.
    EXPECT_FALSE(button->isVisible());
    advanceFrames(1);
    EXPECT_NE(runningScreen<RewardedVideoPlayerScene>(), nullptr);
    EXPECT_EQ(shopActions(), std::vector<std::string>{"VideoAd:StartWatch"});
}

TEST_F(ToolbarsTest, ProfilePanelShowsLevelAndExperience) {
    PellamyGateway::gateway()->activeProfile_setLevel(4);
    // The limit is 100 for any level, which makes 25 points a quarter of the way.
    PellamyGateway::gateway()->setExperienceForLevelCallback([](int) { return 100; });
    PellamyGateway::gateway()->activeProfile_setLevelExperience(25);
    screen->drawGraphicsProfileMenu(true);
    engine::Menu* panel = screen->getProfileMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition().x, 480);
    const engine::Node* cover = nullptr;
    for (const engine::Node* n : findAll([](const engine::Node& n) { return n.getTag() == DummyScene::kTagProfileCover; }))
        cover = n;
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(cover->getScaleX(), 1.0f);
    // The cover starts at full width and shrinks to the share still missing, 1 - 25/100 = 0.75.
    // The extra 0.05 seconds makes sure the movement has ended.
    advance(0.33f + 0.5f + 0.05f);
    EXPECT_NEAR(cover->getScaleX(), 0.75f, 1e-4);
    EXPECT_EQ(countTagged(DummyScene::kTagProfileAvatar), 1u);

    std::vector<std::string> texts;
    // The filter has already checked the type of each node, which is what the static_cast below
    // relies on.
    for (engine::Node* n : findAll([](const engine::Node& n) { return dynamic_cast<const engine::Label*>(&n); }))
        texts.push_back(static_cast<engine::Label*>(n)->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "4"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), PellamyGateway::gateway()->activeProfile_getUserName()),
              texts.end());
}

TEST_F(ToolbarsTest, ProfileRulesForNameSizeAndCoverScale) {
    // Up to 16 letters keep size 24, and the 17th brings it down to 18. Letters are counted, not
    // bytes, or longer Cyrillic names would shrink too early.
    EXPECT_FLOAT_EQ(DummyScene::profileNameFontSize(std::string(16, 'a')), 24);
    EXPECT_FLOAT_EQ(DummyScene::profileNameFontSize(std::string(17, 'a')), 18);
    EXPECT_FLOAT_EQ(DummyScene::profileNameFontSize("Мирослав"), 24);  // 8 letters, 16 bytes
    struct Case {
        int experience, limit;
        float scale;
    };
    // The scale is 1 - experience/limit, held between 0.01 and 1. So 50 of 200 gives 0.75, a full
    // or overfull level gives 0.01 instead of zero or less, and -20 of 100 gives 1 instead of 1.2.
    for (const Case& c : {Case{0, 100, 1.0f}, Case{100, 100, 0.01f}, Case{250, 100, 0.01f}, Case{50, 200, 0.75f},
                          Case{-20, 100, 1.0f}}) {
        EXPECT_FLOAT_EQ(DummyScene::profileCoverScale(c.experience, c.limit), c.scale)
            << c.experience << " of " << c.limit;
    }
}

TEST_F(ToolbarsTest, PlayGamesButtonsBrightenWhenThePlayerSignsIn) {
    screen->drawGraphicsGameCenterButtons();
    std::vector<engine::Node*> found =
        findAll([](const engine::Node& n) { return n.getTag() == DummyScene::kTagGameCenterButtons; });
    ASSERT_EQ(found.size(), 1u);
    engine::Node* holder = found[0];
    EXPECT_EQ(holder->getLocalZOrder(), 100);
    EXPECT_EQ(holder->getPosition(), engine::Vec2(6 + 88, 6 + 44));
    ASSERT_EQ(holder->getChildrenCount(), 2u);
    // Half opacity, because the fixture's phone answers that nobody is signed in.
    EXPECT_EQ(holder->getChildren()[0]->getOpacity(), 128);
    phone->answers["execute:isAuthorized"] = "YES";
    // The sign-in is noticed while frames run, without a redraw: the same holder and the same
    // children turn fully opaque.
    advance(0.55f);
    EXPECT_EQ(holder->getChildren()[0]->getOpacity(), 255);
    EXPECT_EQ(holder->getChildren()[1]->getOpacity(), 255);
}

TEST_F(ToolbarsTest, EveryShownScreenDrivesTheOneSyncSchedule) {
    // The report that leaves at the end must still be travelling when the
    // countdown is read; a refused one could come back within the frames.
    tessarine::test::HeldRequestServer reports("/appts/api1");
    ASSERT_TRUE(reports.server.start());
    // Takes the place of the closed port set by the fixture, so the report reaches this server and
    // is held there.
    AppConfig::setServerUrl(reports.server.url(""));
    advance(9.0f);
    EXPECT_NEAR(SyncManager::manager()->getCountdown(), 1.0f, 0.51f);
    // A screen pushed over this one takes over; the covered one stops ticking.
    SceneManager::manager()->runSceneShop("");
    advanceFrames(1);
    const float before = SyncManager::manager()->getCountdown();
    advance(0.5f);
    // Half a second must cost half a second. If the covered screen were ticking too, the countdown
    // would drop by a whole one.
    EXPECT_NEAR(SyncManager::manager()->getCountdown(), before - 0.5f, 0.01f);
    advance(1.0f);
    // The countdown stays at zero as long as the report is unanswered; it does not go below zero
    // or start again.
    EXPECT_FLOAT_EQ(SyncManager::manager()->getCountdown(), 0.0f);
    EXPECT_TRUE(SyncManager::manager()->isRequestPending());

    reports.release();
    EXPECT_TRUE(tessarine::test::drainMainThreadUntil([] { return !SyncManager::manager()->isRequestPending(); }));
    // Two screens have been shown by now, yet only one report was sent.
    EXPECT_EQ(reports.count(), 1);
}

}  // namespace
