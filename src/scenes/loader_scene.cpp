#include "scenes/loader_scene.h"

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "helpers/stage_ext.h"

LoaderScene* LoaderScene::create() {
    auto* screen = new LoaderScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

engine::Scene* LoaderScene::createScene() {
    LoaderScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->onCreate();
    return wrapInScene(screen);
}

void LoaderScene::onCreate() {
    DummyScene::onCreate();
    splash = StageExt::createSpriteSafely("splash.png", false);
    splash->setPosition(Dim::getWorkareaCenter());
    splash->setOpacity(0);
    addChild(splash);
    engine::WeakRef<LoaderScene> self(this);
    splash->runAction(engine::Sequence::create(
        {engine::FadeTo::create(0.5f, 255), engine::CallFunc::create([self] {
             if (LoaderScene* screen = self.get()) screen->loadStart();
         })}));
}

void LoaderScene::loadStart() {}
