#include "scenes/dummy_scene.h"

#include <cmath>

#include "app/dim.h"
#include "engine/scene/scene.h"
#include "lib/drive.h"

DummyScene::~DummyScene() {
    // No late answer may reach a screen that is gone.
    serverSideData_cancelCallback();
}

bool DummyScene::init() {
    if (!engine::Layer::init()) return false;
    buttonSize = Dim::S(64, 64);
    margin = Dim::F(6);
    spacing = Dim::F(4);
    return true;
}

void DummyScene::onCreate() {
    setAnchorPoint(engine::Vec2(0, 0));
    setContentSize(Dim::getWorkareaSize());
    setPosition(engine::Vec2(0, 0));
    setScale(Dim::getWorkareaScale());
}

void DummyScene::setNodeAligmentToScreen(engine::Node* node, int alignment, const engine::Vec2& offset) {
    if (node == nullptr) return;
    const engine::Size s = node->getContentSize();
    const engine::Vec2 o = Dim::getWorkareaOrigin();
    const engine::Size wa = Dim::getWorkareaSize();
    const engine::Vec2 c = Dim::getWorkareaCenter();
    const float left = o.x + margin + s.width / 2;
    const float right = o.x + wa.width - margin - s.width / 2;
    const float top = o.y + wa.height - margin - s.height / 2;
    const float bottom = o.y + margin + s.height / 2;
    float x = 0, y = 0;
    switch (alignment) {
        case 1: x = left; y = top; break;
        case 2: x = o.x + c.x; y = top; break;
        case 3: x = right; y = top; break;
        case 4: x = left; y = o.y + c.y; break;
        case 5: x = o.x + c.x; y = o.y + c.y; break;
        case 6: x = right; y = o.y + c.y; break;
        case 7: x = left; y = bottom; break;
        case 8: x = o.x + c.x; y = bottom; break;
        case 9: x = right; y = bottom; break;
        default: break;
    }
    node->setPosition(engine::Vec2(std::trunc(x), std::trunc(y)) + offset);
}

void DummyScene::onEnter() {
    engine::Layer::onEnter();
    morvane::Drive::shared()->bindActiveScene(this);
}

void DummyScene::onExit() {
    engine::Layer::onExit();
    morvane::Drive::shared()->unbindActiveScene(this);
}

engine::Scene* DummyScene::wrapInScene(DummyScene* screen) {
    if (screen == nullptr) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->addChild(screen);
    return scene;
}
