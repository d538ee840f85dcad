/*
 * Checks how a screen size selects an asset set, its scale and search paths, and the workarea laid
 * out on top of it. The results live in static state behind Dim and in the shared file utilities,
 * so each test calls init before reading them, and the fixture empties the search paths first and
 * restores them at the end. A later resize is held to a narrower rule than init: it recomputes the
 * workarea but leaves the asset set alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dim.h"
#include "app/dim_config.h"
#include "engine/base/log.h"
#include "engine/services/file_utils.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"

namespace {

class DimTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = engine::FileUtils::instance().getSearchPaths();
        engine::FileUtils::instance().setSearchPaths({});
    }
    void TearDown() override {
        engine::FileUtils::instance().setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }
    std::vector<std::string> savedPaths_;
};

// Each row gives a screen, the set it must select and the workarea that follows. 1920 x 1280 just
// reaches the largest set, 1920 x 1080 is too low for it, and 320 x 200 is below the smallest set
// yet still gets it.
TEST_F(DimTest, ScreensChooseTheirAssetSetAndWorkarea) {
    struct Case {
        engine::Size screen;
        float scale;
        const char* folder;
        engine::Size workarea;
        float workareaScale;
    };
    // The workarea scale is the smaller of screen width over design width and screen height over
    // design height, and the other side grows to fill the screen. For 1920 x 1080 on a 960 x 640
    // design that is min(2, 1.6875) = 1.6875, so the width becomes 1920 / 1.6875 = 1137.78 and the
    // height stays 640.
    const Case cases[] = {
        {{2560, 1600}, 2.0f, "images-hd", {2048, 1280}, 1.25f},
        {{1920, 1080}, 1.0f, "images-nd", {1137.78f, 640}, 1.6875f},
        {{1024, 768}, 1.0f, "images-nd", {960, 720}, 1.0667f},
        {{1920, 1280}, 2.0f, "images-hd", {1920, 1280}, 1.0f},
        {{800, 480}, 0.5f, "images-md", {533.33f, 320}, 1.5f},
        {{320, 200}, 0.5f, "images-md", {512, 320}, 0.625f},
        {{640, 640}, 0.5f, "images-md", {480, 480}, 1.3333f},
    };
    for (const Case& c : cases) {
        // The comparison below is exact and ordered, so each row starts from an empty list.
        engine::FileUtils::instance().setSearchPaths({});
        ASSERT_TRUE(Dim::init(DimConfig::launchConfigs(), c.screen));
        // Names the screen in a failure message, since all rows share the same expectations.
        const std::string at = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        EXPECT_FLOAT_EQ(Dim::getFixedScale(), c.scale) << at;
        EXPECT_EQ(engine::FileUtils::instance().getSearchPaths(), (std::vector<std::string>{c.folder, "images"}))
            << at;
        // The table rounds to two decimals, so 1137.777... has to match 1137.78 within 0.01.
        EXPECT_NEAR(Dim::getWorkareaSize().width, c.workarea.width, 0.01f) << at;
        EXPECT_NEAR(Dim::getWorkareaSize().height, c.workarea.height, 0.01f) << at;
        EXPECT_NEAR(Dim::getWorkareaScale(), c.workareaScale, 0.0001f) << at;
        EXPECT_EQ(Dim::getScreenSize(), c.screen) << at;
        EXPECT_EQ(Dim::getWorkareaCenter(),
                  engine::Vec2(Dim::getWorkareaSize().width / 2, Dim::getWorkareaSize().height / 2));
        EXPECT_EQ(Dim::getWorkareaOrigin(), engine::Vec2(0, 0));
    }
}

// Values are multiplied by the scale of the chosen set and keep their sign: at 2, P(3, -4) is (6,
// -8); at 0.5, S(64, 64) is 32 x 32.
TEST_F(DimTest, UnitsScaleWithTheChosenSet) {
    Dim::init(DimConfig::launchConfigs(), {2560, 1600});
    EXPECT_FLOAT_EQ(Dim::F(10), 20.0f);
    EXPECT_FLOAT_EQ(Dim::FS(18), 36.0f);
    EXPECT_EQ(Dim::P(3, -4), engine::Vec2(6, -8));
    Dim::init(DimConfig::launchConfigs(), {800, 480});
    EXPECT_EQ(Dim::S(64, 64), engine::Size(32, 32));
    EXPECT_EQ(Dim::getDesignSize(), engine::Size(480, 320));
}

TEST_F(DimTest, InitReadsTheVisibleSizeAndLogsTheChoice) {
    setVisibleSize({1920, 1080});
    std::vector<std::string> lines;
    // The sink is process-wide, so the one it replaces is kept and put back before the lines are
    // compared.
    const engine::LogSink old = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(Dim::init(DimConfig::launchConfigs()));
    engine::setLogSink(old);
    // The logged resolution is the design size of the set, not the screen; the workarea scale is
    // 1080 / 640 = 1.6875.
    EXPECT_EQ(lines, std::vector<std::string>{
                         "NativeResolution=[960.000000x640.000000]; DimFixedScale=1.000000; WorkareaScale=1.687500;"});
}

TEST_F(DimTest, AnEmptyListChangesNothing) {
    // A successful init comes first so there is a state to preserve. With a real list, 2560 x 1600
    // would have raised the scale to 2, so a scale still at 1 shows that the failed call wrote
    // nothing.
    Dim::init(DimConfig::launchConfigs(), {1920, 1080});
    engine::FileUtils::instance().setSearchPaths({});
    EXPECT_FALSE(Dim::init({}, {2560, 1600}));
    EXPECT_FLOAT_EQ(Dim::getFixedScale(), 1.0f);
    EXPECT_TRUE(engine::FileUtils::instance().getSearchPaths().empty());
}

TEST_F(DimTest, NodePointsComeFromTheContentSize) {
    engine::Node* node = engine::Node::create();
    node->setContentSize({40, 20});
    EXPECT_EQ(Dim::getSpriteCenter(node), engine::Vec2(20, 10));
    // An anchor is a fraction of the content size: 0.25 of 40 is 10 and 1.0 of 20 is 20. A null
    // node yields the origin.
    EXPECT_EQ(Dim::getPointBySpriteAndAnchor(node, {0.25f, 1.0f}), engine::Vec2(10, 20));
    EXPECT_EQ(Dim::getSpriteCenter(nullptr), engine::Vec2(0, 0));
}

TEST_F(DimTest, AResizedWindowKeepsItsAssetSetAndTakesANewWorkarea) {
    ASSERT_TRUE(Dim::init(DimConfig::launchConfigs(), engine::Size(1280, 800)));
    // A copy taken before the resize, to compare with the list afterwards.
    const std::vector<std::string> paths = engine::FileUtils::instance().getSearchPaths();
    // Large enough for the sharper set at launch, but its pictures are not loaded.
    Dim::resizeScreen(engine::Size(2560, 1440));
    EXPECT_FLOAT_EQ(Dim::getFixedScale(), 1.0f);
    EXPECT_EQ(engine::FileUtils::instance().getSearchPaths(), paths);
    // Still on the 960 x 640 design: min(2560 / 960, 1440 / 640) = 2.25, and 2560 / 2.25 =
    // 1137.78.
    EXPECT_NEAR(Dim::getWorkareaSize().width, 1137.78f, 0.01f);
    EXPECT_NEAR(Dim::getWorkareaSize().height, 640.0f, 0.01f);
    EXPECT_NEAR(Dim::getWorkareaScale(), 2.25f, 0.0001f);
    EXPECT_EQ(Dim::getScreenSize(), engine::Size(2560, 1440));
    // A narrow window takes the extra room vertically, as at launch.
    Dim::resizeScreen(engine::Size(1024, 768));
    // Here the width is the tighter side: 1024 / 960 = 1.0667, and 768 / 1.0667 = 720.
    EXPECT_NEAR(Dim::getWorkareaSize().width, 960.0f, 0.01f);
    EXPECT_NEAR(Dim::getWorkareaSize().height, 720.0f, 0.01f);
}

}  // namespace
