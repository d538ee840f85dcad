/*
 * Taps the auto cross-off switch on and off again and checks the stored option each time, with a
 * fresh init() in between to show that it is kept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "managers/options_manager.h"
#include "scenes/options_scene.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

class OptionsCrossOffTest : public ShellFixture {};

TEST_F(OptionsCrossOffTest, TheSwitchFlipsTheStoredOption) {
    SceneManager::manager()->runSceneOptions();
    advanceFrames(1);
    // Searches before every tap, since the button found earlier may not survive a change of the
    // option.
    auto tapSwitch = [this] {
        std::vector<engine::Node*> found = findAll(
            [](const engine::Node& n) { return n.getTag() == OptionsScene::kTagAutoCrossOffButton; });
        ASSERT_EQ(found.size(), 1u);
        tapNode(found[0]);
        advanceFrames(1);
    };
    EXPECT_FALSE(OptionsManager::manager()->isAutoCrossOffEnabled());
    tapSwitch();
    EXPECT_TRUE(OptionsManager::manager()->isAutoCrossOffEnabled());
    // Stored, so a new start keeps it.
    OptionsManager::manager()->init();
    EXPECT_TRUE(OptionsManager::manager()->isAutoCrossOffEnabled());
    tapSwitch();
    EXPECT_FALSE(OptionsManager::manager()->isAutoCrossOffEnabled());
}

}  // namespace
