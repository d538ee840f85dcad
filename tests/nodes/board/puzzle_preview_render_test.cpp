#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/dim.h"
#include "app/game_objects.h"
#include "app/dim_config.h"
#include "engine/scene/node.h"
#include "engine/services/file_utils.h"
#include "engine/services/settings_store.h"
#include "managers/options_manager.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"
#include "nodes/puzzle_preview_node.h"
#include "tests/support/render_fixture.h"

namespace {

// The mirror of the frame is easy to get backwards and invisible in the node
// tree, so this looks at the pixels: row 0 must be drawn at the top.
class PuzzlePreviewRenderTest : public test_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        files.setAssetRoot(TESSARINE_ASSETS_DIR);
        files.setSearchPaths({});
        files.setWritablePath(tempDir());
        GameObjects::resetAll();
        ASSERT_TRUE(Dim::init(DimConfig::launchConfigs(), engine::Size(960, 640)));
    }
    void TearDown() override {
        engine::SettingsStore::instance().reset();
        RenderFixture::TearDown();
    }
};

TEST_F(PuzzlePreviewRenderTest, RowZeroIsDrawnAtTheTop) {
    // 10 x 10, red in the top-left cell and blue in the bottom-right one.
    std::string solution(100, '0');
    solution[0] = '2';
    solution[99] = '4';
    ModelGameSelectorItem item;
    item.setIdx(1);
    item.setBuild(1);
    item.setWidth(10);
    item.setHeight(10);
    item.setSequence(solution);
    ModelLevel level;
    ASSERT_TRUE(level.initWithGameSelectorItem(std::make_shared<ModelGameSelectorItem>(item)));

    engine::Node* root = engine::Node::create();
    PuzzlePreviewNode* preview = PuzzlePreviewNode::create();
    root->addChild(preview);
    preview->setPosition(160, 120);
    preview->drawForModelLevel(&level, 4.0f, true);
    drawNode(root);

    // Frame 55 x 55 from (133, 93) to (188, 148); cells 4 units, padding 2,
    // one unit of line: the centre of cell (0, 0) lies at (138, 143).
    const engine::Color4B red(222, 0, 0, 255), blue(50, 120, 255, 255), grid(222, 222, 222, 255),
        frame(198, 198, 198, 255);
    EXPECT_TRUE(test_support::colorNear(worldPixelAt(138, 143), red));
    EXPECT_TRUE(test_support::colorNear(worldPixelAt(138 + 45, 143 - 45), blue));
    // Where an unmirrored picture would have put them: plain grid.
    EXPECT_TRUE(test_support::colorNear(worldPixelAt(138, 98), grid));
    EXPECT_TRUE(test_support::colorNear(worldPixelAt(183, 143), grid));
    EXPECT_TRUE(test_support::colorNear(worldPixelAt(134, 147), frame));
}

}  // namespace
