/*
 * Opens the about page the way a player does, through its button on the options screen, and checks
 * its credits in two languages and both ways back. The helpers look nodes up by tag among those on
 * show and advance a frame after a tap, so that the scene change is done before the next lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/label.h"
#include "scenes/options_about_scene.h"
#include "scenes/options_scene.h"
#include "tests/scenes/shell/shell_fixture.h"

namespace {

class OptionsAboutTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The faked phone gives a fixed version, which the page must show as "Version 1.0.0" or
        // its Russian form.
        phone->answers["getApplicationVersion"] = "1.0.0";
    }
    void tapTagged(int tag) {
        std::vector<engine::Node*> found = findAll([tag](const engine::Node& n) { return n.getTag() == tag; });
        // Exactly one match is required, since a second node with the same tag would make the tap
        // ambiguous.
        ASSERT_EQ(found.size(), 1u) << tag;
        tapNode(found[0]);
        advanceFrames(1);
    }
    OptionsAboutScene* openFromOptions() {
        SceneManager::manager()->runSceneOptions();
        advanceFrames(1);
        tapTagged(OptionsScene::kTagAboutButton);
        return runningScreen<OptionsAboutScene>();
    }
    // Gives an empty string unless exactly one label carries the tag, so a missing page text fails
    // every search for an expected part.
    std::string pageText() const {
        std::vector<engine::Node*> found =
            findAll([](const engine::Node& n) { return n.getTag() == OptionsAboutScene::kTagText; });
        auto* label = found.size() == 1 ? dynamic_cast<engine::Label*>(found[0]) : nullptr;
        return label == nullptr ? "" : label->getString();
    }
};

TEST_F(OptionsAboutTest, CreditsTheFontsAndTwemojiInBothLanguages) {
    struct Case {
        int lang;
        std::vector<std::string> expected;
    } cases[] = {
        {0, {"Version 1.0.0", "MIT License", "Twemoji 15.0", "Twitter, Inc", "github.com/jdecked/twemoji",
             "CC BY 4.0", "Changed:", "Liberation Sans", "Comfortaa", "SIL Open Font License 1.1", "NOTICE.txt"}},
        {7, {"Версия 1.0.0", "MIT", "Twemoji 15.0", "Twitter, Inc", "github.com/jdecked/twemoji", "CC BY 4.0",
             "Изменения:", "Liberation Sans", "Comfortaa", "SIL Open Font License 1.1", "NOTICE.txt"}},
    };
    for (const Case& c : cases) {
        // The language is set before the page is opened, because the text is read from a newly
        // built page. The second case opens the options straight from the first case's page.
        OptionsManager::manager()->setLang(c.lang);
        ASSERT_NE(openFromOptions(), nullptr) << c.lang;
        const std::string text = pageText();
        for (const std::string& part : c.expected) EXPECT_NE(text.find(part), std::string::npos) << c.lang << ": " << part;
    }
}

TEST_F(OptionsAboutTest, CloseAndBackReturnToTheOptions) {
    OptionsAboutScene* page = openFromOptions();
    ASSERT_NE(page, nullptr);
    tapTagged(OptionsAboutScene::kTagCloseMenu);
    EXPECT_NE(runningScreen<OptionsScene>(), nullptr);

    page = openFromOptions();
    ASSERT_NE(page, nullptr);
    // Calls the page's own handler, without going through the director.
    EXPECT_TRUE(page->onKeyBack());
    advanceFrames(1);
    EXPECT_NE(runningScreen<OptionsScene>(), nullptr);
}

}  // namespace
