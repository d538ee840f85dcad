/*
 * Shows notices over a running scene and follows them by their labels, their positions and the
 * scene's child count. Each notice is a direct child of the scene and carries one label. Time
 * moves on through advance(), so the tests step over the fade without waiting for real seconds.
 */
#include "platform/desktop/notice_overlay.h"

#include <gtest/gtest.h>

#include "engine/nodes/label.h"
#include "engine/services/file_utils.h"
#include "tests/support/engine_fixture.h"

namespace {

class NoticeOverlayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // FileUtils is one object for the whole process, so the root and the search paths are set
        // here instead of being inherited from an earlier test.
        engine::FileUtils::instance().setAssetRoot(TESSARINE_ASSETS_DIR);
        engine::FileUtils::instance().setSearchPaths({});
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (engine::Node* n : findAll([](const engine::Node& node) {
                 return dynamic_cast<const engine::Label*>(&node) != nullptr;
             })) {
            // The cast relies on the filter above, which lets through labels alone.
            texts.push_back(static_cast<engine::Label*>(n)->getString());
        }
        return texts;
    }
};

TEST_F(NoticeOverlayTest, NoticesShowAboveTheSceneThenFadeAway) {
    engine::Scene* scene = showEmptyScene();
    engine::Node* content = engine::Node::create();
    scene->addChild(content, 1000);

    desktop::NoticeOverlay overlay;
    overlay.show({"Stars added", "Новое сообщение"});
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"Stars added", "Новое сообщение"}));
    // Above whatever the game put on the scene, and stacked, not overlapping.
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], content);
    // The upper notice must start at the lower one's top edge; the 1 leaves room for rounding when
    // they just touch.
    EXPECT_GT(children[2]->getPositionY(), children[1]->getPositionY() + children[1]->getContentSize().height - 1);

    advance(2.0f);
    EXPECT_EQ(shownTexts().size(), 2u);
    advance(1.0f);  // shown 2.5 s, faded in 0.4 s
    EXPECT_TRUE(shownTexts().empty());
    EXPECT_EQ(scene->getChildren().size(), 1u);

    overlay.show({});
    EXPECT_EQ(scene->getChildren().size(), 1u);
}

TEST_F(NoticeOverlayTest, ANoticeShownWhileAnotherIsUpGoesAboveItAndTheBottomIsFreeAgainOnceItFades) {
    engine::Scene* scene = showEmptyScene();
    desktop::NoticeOverlay overlay;
    overlay.show({"Stars added"});
    advance(1.0f);
    overlay.show({"Новое сообщение"});
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 2u);
    const engine::Node* first = children[0];
    const engine::Node* second = children[1];
    EXPECT_GE(second->getPositionY(), first->getPositionY() + first->getContentSize().height);
    // Kept as a number, because the node leaves the scene during the next advance.
    const float bottom = first->getPositionY();

    // The first notice is then 4 s old and the second 3 s, both past the 2.9 s a notice lasts.
    advance(3.0f);  // both gone
    ASSERT_TRUE(scene->getChildren().empty());
    overlay.show({"Stars added"});
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_FLOAT_EQ(scene->getChildren()[0]->getPositionY(), bottom);
}

}  // namespace
