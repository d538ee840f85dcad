/*
 * Follows the colour-blind switch through a full round, off to on to off, and compares the stored
 * option with the picture on the button. Calling init() on the manager stands for a new start of
 * the game, so the value must come back from storage.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/sprite.h"
#include "managers/options_manager.h"
#include "nodes/noded_sprite.h"
#include "scenes/options_scene.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

class OptionsColourBlindTest : public ShellFixture {
protected:
    // Looks the button up anew on each call, because a tap may rebuild the screen and leave older
    // pointers behind.
    NodedSprite* theSwitch() {
        std::vector<engine::Node*> found =
            findAll([](const engine::Node& n) { return n.getTag() == OptionsScene::kTagColourBlindButton; });
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? nullptr : dynamic_cast<NodedSprite*>(found[0]);
    }
};

TEST_F(OptionsColourBlindTest, TheSwitchFlipsTheStoredOptionAndShowsItsState) {
    SceneManager::manager()->runSceneOptions();
    advanceFrames(1);
    EXPECT_FALSE(OptionsManager::manager()->isColourBlindModeEnabled());
    NodedSprite* off = theSwitch();
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getSprite()->getImageName(), "tools/tool-colour-blind-off.png");
    tapNode(off);
    advanceFrames(1);
    EXPECT_TRUE(OptionsManager::manager()->isColourBlindModeEnabled());
    NodedSprite* on = theSwitch();
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->getSprite()->getImageName(), "tools/tool-colour-blind-on.png");
    // Stored, so a new start keeps it.
    OptionsManager::manager()->init();
    EXPECT_TRUE(OptionsManager::manager()->isColourBlindModeEnabled());
    // The pointer is still good: init() touched only the manager, and no frame has passed since
    // the lookup.
    tapNode(on);
    advanceFrames(1);
    EXPECT_FALSE(OptionsManager::manager()->isColourBlindModeEnabled());
    OptionsManager::manager()->init();
    EXPECT_FALSE(OptionsManager::manager()->isColourBlindModeEnabled());
}

}  // namespace
