/*
 * Checks which layers are offered the back key and what dispatchKeyBack returns. Each BackLayer
 * writes its name to a log owned by the test, runs an optional hook and gives a fixed answer, so
 * the log shows who was asked and in what order. The hooks change the scene tree or the scene
 * stack in the middle of a dispatch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

// A layer that records the back keys it is offered and uses them or not.
class BackLayer : public engine::Layer {
public:
    static BackLayer* create(std::string name, bool uses, std::vector<std::string>* log) {
        auto* layer = new BackLayer();
        layer->name_ = std::move(name);
        layer->uses_ = uses;
        layer->log_ = log;
        return engine::autoreleasedOrNull(layer, layer->init());
    }
    bool onKeyBack() override {
        log_->push_back(name_);
        // The hook runs before the answer is given, and uses_ is read after it returns, so the
        // layer has to outlive a hook that removes it from its scene.
        if (then) then();
        return uses_;
    }
    std::function<void()> then;

private:
    std::string name_;
    bool uses_ = false;
    std::vector<std::string>* log_ = nullptr;
};

class KeyBackTest : public EngineFixture {};

TEST_F(KeyBackTest, TheLayerDrawnLastIsAskedFirstAndAUseStopsTheKey) {
    std::vector<std::string> log;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(BackLayer::create("below", true, &log));
    // With z 5 this layer is drawn over the one at z 0, so it is asked first; as it declines, the
    // key passes on to "below".
    scene->addChild(BackLayer::create("above", false, &log), 5);
    show(scene);
    EXPECT_TRUE(director()->dispatchKeyBack());
    EXPECT_EQ(log, (std::vector<std::string>{"above", "below"}));
}

TEST_F(KeyBackTest, NobodyUsingTheKeyOrNoSceneIsFalse) {
    EXPECT_FALSE(director()->dispatchKeyBack());
    std::vector<std::string> log;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(BackLayer::create("only", false, &log));
    show(scene);
    EXPECT_FALSE(director()->dispatchKeyBack());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(KeyBackTest, ACoveredSceneIsNotAsked) {
    std::vector<std::string> log;
    engine::Scene* first = engine::Scene::create();
    // This layer would use the key if asked, so its absence from the log shows that the key stays
    // within the running scene.
    first->addChild(BackLayer::create("covered", true, &log));
    show(first);
    engine::Scene* second = engine::Scene::create();
    second->addChild(BackLayer::create("shown", true, &log));
    director()->pushScene(second);
    advanceFrames(1);
    EXPECT_TRUE(director()->dispatchKeyBack());
    EXPECT_EQ(log, std::vector<std::string>{"shown"});
}

TEST_F(KeyBackTest, AHandlerMayRemoveTheLayersStillToBeAsked) {
    std::vector<std::string> log;
    engine::Scene* scene = engine::Scene::create();
    BackLayer* below = BackLayer::create("below", true, &log);
    BackLayer* above = BackLayer::create("above", false, &log);
    scene->addChild(below);
    scene->addChild(above, 5);
    show(scene);
    above->then = [scene] { scene->removeAllChildren(); };
    // The removed layer no longer runs and is not asked.
    EXPECT_FALSE(director()->dispatchKeyBack());
    EXPECT_EQ(log, std::vector<std::string>{"above"});
}

TEST_F(KeyBackTest, APressBeforeTheSceneChangesIsNotOfferedToTheLeavingScene) {
    std::vector<std::string> log;
    engine::Scene* first = engine::Scene::create();
    first->addChild(BackLayer::create("first", true, &log));
    show(first);
    engine::Scene* second = engine::Scene::create();
    BackLayer* pusher = BackLayer::create("pusher", true, &log);
    second->addChild(pusher);
    director()->pushScene(second);
    advanceFrames(1);
    pusher->then = [this] { director()->popScene(); };
    EXPECT_TRUE(director()->dispatchKeyBack());
    // The first press has already asked for the pop, so this one is swallowed: it counts as used
    // though no layer sees it. Offered to the pusher again, it would pop the last scene, "first",
    // and set the ending flag.
    EXPECT_TRUE(director()->dispatchKeyBack());
    advanceFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"pusher"});
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_FALSE(director()->isEnding());
}

}  // namespace
