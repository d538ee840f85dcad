/*
 * Exercises the base screen on a 960 x 640 layout: placement, background, titles, loader, view
 * logging and sharing. Each test gets a new screen, already created and running in a scene, and
 * reads the results back from the node tree or from the calls recorded by the bridge. Timed
 * behaviour is driven by advance() and advanceFrames(). The layout metrics, game objects and
 * installed bridge are process-wide, so the fixture sets them before the screen is made.
 */
#include "scenes/dummy_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/dim.h"
#include "app/game_objects.h"
#include "app/dim_config.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/services/file_utils.h"
#include "lib/drive.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/recording_bridge.h"
#include "tests/support/temp_folder.h"

namespace {

// A concrete screen with nothing added, built through init() as a node's create() does. The using
// declaration makes margin public so that the layout test can read it.
class TestScreen : public DummyScene {
public:
    static TestScreen* create() {
        auto* screen = new TestScreen();
        return engine::autoreleasedOrNull(screen, screen->init());
    }
    using DummyScene::margin;
};

class DummySceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        files.setSearchPaths({});
        folder = std::make_unique<tessarine::test::TempFolder>("base-scene");
        GameObjects::resetAll();
        // The screen is measured against these metrics, so they must be in place before it is
        // created.
        Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640));
        bridge = std::make_shared<RecordingBridge>();
        engine::PlatformBridge::install(bridge);
        screen = TestScreen::create();
        screen->onCreate();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        show(scene);
    }
    void TearDown() override {
        // Runs first, so that the bridge, the game objects and the folder still exist while the
        // engine side is taken down.
        EngineFixture::TearDown();
        engine::PlatformBridge::install(nullptr);
        GameObjects::resetAll();
        folder.reset();
    }

    // Borrowed: the screen is autoreleased and then belongs to the running scene, so the fixture
    // does not delete it.
    TestScreen* screen = nullptr;
    // Held here as well as by PlatformBridge, so that a test can read the recorded calls.
    std::shared_ptr<RecordingBridge> bridge;
    std::unique_ptr<tessarine::test::TempFolder> folder;
};

TEST_F(DummySceneTest, RootLayerFillsTheWorkarea) {
    EXPECT_EQ(screen->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(screen->getContentSize(), Dim::getWorkareaSize());
    EXPECT_FLOAT_EQ(screen->getScale(), Dim::getWorkareaScale());
    EXPECT_FLOAT_EQ(screen->margin, 6.0f);
}

TEST_F(DummySceneTest, KeypadPlacementTruncatesThenAddsTheOffset) {
    struct Case {
        engine::Size size;
        int alignment;
        engine::Vec2 offset;
        engine::Vec2 expected;
    };
    // Positions follow a phone keypad, 1 at the top left and 9 at the bottom right, with y up. For
    // a 100 x 40 node at 9, x = 960 - 6 - 50 = 904 and y = 6 + 20 = 26. The offset is added after
    // truncation, so its fraction survives: 904 + 1.5 = 905.5.
    const Case cases[] = {
        {{100, 40}, 9, {0, 0}, {904, 26}},
        {{100, 40}, 9, {1.5f, -2}, {905.5f, 24}},
        {{45, 10}, 1, {0, 0}, {28, 629}},  // 6 + 22.5 truncates to 28
        {{45, 11}, 5, {0, 0}, {480, 320}},
        {{10, 10}, 2, {0, 0}, {480, 629}},
        {{10, 10}, 3, {0, 0}, {949, 629}},
        {{10, 10}, 4, {0, 0}, {11, 320}},
        {{10, 10}, 6, {0, 0}, {949, 320}},
        {{10, 10}, 7, {0, 0}, {11, 11}},
        {{10, 10}, 8, {0, 0}, {480, 11}},
        {{10, 10}, 0, {3, 4}, {3, 4}},  // no such position: the offset alone
        {{10, 10}, 10, {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(c.size);
        screen->setNodeAligmentToScreen(node, c.alignment, c.offset);
        EXPECT_EQ(node->getPosition(), c.expected) << "alignment " << c.alignment;
    }
}

TEST_F(DummySceneTest, BackgroundCoversTheWorkareaAndPaperLiesBetweenTheColumns) {
    screen->drawGraphicsBackground();
    // Searched before the paper is drawn, so the background is the one sprite expected.
    const auto sprites = findAll([](const engine::Node& n) { return dynamic_cast<const engine::Sprite*>(&n) != nullptr; });
    ASSERT_EQ(sprites.size(), 1u);
    const engine::Rect box = sprites[0]->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 0.01);
    EXPECT_NEAR(box.getMinY(), 0, 0.01);
    EXPECT_NEAR(box.size.width, 960, 0.01);
    EXPECT_NEAR(box.size.height, 640, 0.01);

    engine::LayerColor* paper = screen->drawGraphicsGameplayWhitePaper();
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->getParent(), screen);
    // The paper starts at 100 and is 960 - 176 - 24 = 760 wide, so it ends at 860 and leaves the
    // same 100 on the right.
    EXPECT_EQ(paper->getPosition(), engine::Vec2(88 + 12, 0));
    EXPECT_EQ(paper->getContentSize(), engine::Size(960 - 176 - 24, 640));
    EXPECT_EQ(paper->getOpacity(), 255);
}

// Keeps the order of the nodes given; the tests below count on a shadow coming just before its
// text.
std::vector<const engine::Label*> labelsOf(const std::vector<engine::Node*>& nodes) {
    std::vector<const engine::Label*> labels;
    for (const engine::Node* n : nodes) {
        if (const auto* label = dynamic_cast<const engine::Label*>(n)) labels.push_back(label);
    }
    return labels;
}

TEST_F(DummySceneTest, TitlesSitAtTheTopAndTabletsAreCalledSo) {
    // An empty title suppresses the subtitle too.
    screen->drawGraphicsTitles("", "never shown");
    EXPECT_TRUE(labelsOf(findAll([](const engine::Node&) { return true; })).empty());

    screen->drawGraphicsTitles("Packs", "for iPad and IPAD, ipad too");
    const auto labels = labelsOf(findAll([](const engine::Node&) { return true; }));
    ASSERT_EQ(labels.size(), 4u);  // title and subtitle, each with its shadow
    const engine::Label* titleShadow = labels[0];
    const engine::Label* title = labels[1];
    EXPECT_EQ(title->getString(), "Packs");
    EXPECT_EQ(title->getFontFile(), "fonts/Sevenet 7 Cyr.ttf");
    EXPECT_FLOAT_EQ(title->getFontSize(), 64);
    EXPECT_EQ(titleShadow->getOpacity(), 128);
    // Relative to the parent that the shadow shares with its text, so the shadow lies 6 lower.
    EXPECT_EQ(titleShadow->getPosition(), engine::Vec2(0, -6));
    EXPECT_EQ(title->getParent()->getPosition(), engine::Vec2(480, 640 - 6 - 44));
    // Three spellings go in, and each replacement keeps its case: capitalised, all capitals and
    // all lower case.
    EXPECT_EQ(labels[3]->getString(), "for Tablet and TABLET, tablet too");
    EXPECT_FLOAT_EQ(labels[3]->getFontSize(), 22);
    const float titleHeight = title->getParent()->getContentSize().height;
    // The subtitle hangs from the title's centre, half the title's height and another 10 below it,
    // so it moves with the height of the font.
    EXPECT_FLOAT_EQ(labels[3]->getParent()->getPositionY(), 640 - 6 - 44 - titleHeight / 2 - 10);
}

TEST_F(DummySceneTest, LoaderIsShownOnceTurnsAndGoes) {
    screen->showLoader();
    screen->showLoader();
    const auto texts = labelsOf(findAll([](const engine::Node&) { return true; }));
    ASSERT_EQ(texts.size(), 2u);  // one "Loading..." with its shadow
    EXPECT_EQ(texts[1]->getString(), "Loading...");
    // The icon is told apart from other sprites by its running action.
    const auto icons = findAll([](const engine::Node& n) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
        return sprite != nullptr && n.getNumberOfRunningActions() > 0;
    });
    ASSERT_EQ(icons.size(), 1u);
    const float start = icons[0]->getRotation();
    // Half of the 1.5 s turn, hence 180 degrees; the angle falls because the turn is
    // counter-clockwise.
    advance(0.75f);
    EXPECT_NEAR(icons[0]->getRotation(), start - 180.0f, 0.5f);  // counter-clockwise, a turn in 1.5 s
    screen->hideLoader();
    EXPECT_TRUE(labelsOf(findAll([](const engine::Node&) { return true; })).empty());
    screen->hideLoader();  // nothing left to hide
}

TEST_F(DummySceneTest, ViewIsLoggedAtOnceAndOnceAMinute) {
    screen->logAppView("Options");
    EXPECT_EQ(bridge->callsOf("logAppView").size(), 1u);
    advance(59.5f);
    EXPECT_EQ(bridge->callsOf("logAppView").size(), 1u);
    // 60.5 s in all, just past the minute.
    advance(1.0f);
    ASSERT_EQ(bridge->callsOf("logAppView").size(), 2u);
    EXPECT_EQ(bridge->callsOf("logAppView")[1].args, std::vector<std::string>{"Options"});
    // Logging again restarts the minute rather than adding a second chain.
    screen->logAppView("Options");
    // The second call logs at once, making three, and its own minute adds the fourth. A first
    // chain still running would have come due 59.5 s after that call and made five.
    advance(61.0f);
    EXPECT_EQ(bridge->callsOf("logAppView").size(), 4u);
}

TEST_F(DummySceneTest, ShareSendsTheScreenshotOnceAtATime) {
    screen->clickOnShare();
    screen->clickOnShare();  // ignored while the first capture runs
    // The capture needs frames to pass before the share is sent.
    advanceFrames(2);
    // A copy of the calls so far, so shares[0] still describes the first share at the end of the
    // test.
    const auto shares = bridge->callsOf("universalShareLink");
    ASSERT_EQ(shares.size(), 1u);
    ASSERT_EQ(shares[0].args.size(), 3u);
    // Searching backwards from position 0 can match just the start, so this tests for a prefix.
    EXPECT_EQ(shares[0].args[0].rfind("I recommend puzzle-game #Tessarine - 1000+ picture logic puzzles ", 0), 0u);
    EXPECT_NE(shares[0].args[0].find("/store/apps/details?id="), std::string::npos);
    EXPECT_TRUE(shares[0].args[1].empty());
    EXPECT_NE(shares[0].args[2].find("screenshot"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shares[0].args[2]));
    const auto events = bridge->callsOf("logEvent");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().args[1], "ShareFB");
    EXPECT_EQ(events.back().args[2], "level-complete");

    screen->clickOnShare();  // the next share goes to a new file
    advanceFrames(2);
    ASSERT_EQ(bridge->callsOf("universalShareLink").size(), 2u);
    // A new path leaves the first picture in place, in case the receiving application is still
    // reading it.
    EXPECT_NE(bridge->callsOf("universalShareLink")[1].args[2], shares[0].args[2]);
}

}  // namespace
