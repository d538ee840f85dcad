// A board made again for a new window size: the new screen takes over the
// model (and with it the grid and the undo history), the tools, the zoom,
// the position of a zoomed board, the keyboard's cursor and its stroke.

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "models/model_level.h"
#include "scenes/gameplay_scene.h"

namespace {

// Where a value lies between two bounds, 0 to 1; 0 when they meet.
float share(float value, float low, float high) {
    return high > low ? std::clamp((value - low) / (high - low), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

engine::Scene* GameplayScene::rebuildForScreenChange() {
    if (model == nullptr) return nullptr;
    GameplayScene* fresh = create();
    if (fresh == nullptr) return nullptr;
    fresh->isWiki = isWiki;
    fresh->toolsGroup = toolsGroup;
    fresh->drawTool = drawTool;
    fresh->hintSize = hintSize;
    fresh->keyCursor = keyCursor;
    // A key stroke under way goes on as the same undo step.
    fresh->keyStrokeActive = keyStrokeActive;
    fresh->keyStrokeDirection = keyStrokeDirection;
    fresh->keyStrokeValue = keyStrokeValue;
    fresh->lastHintTip = lastHintTip;
    fresh->model = std::move(model);
    fresh->onCreate();

    // The zoom, as a share of the range between the fitted and the largest
    // scale, and a zoomed board's offset, as a share of how far it may move.
    if (boardContainer != nullptr && fresh->boardContainer != nullptr) {
        const float zoom = share(boardContainer->getScale(), minScale, maxScale);
        const engine::Vec2 reach = normalizeGridPositionInScale(engine::Vec2(1e9f, 1e9f), boardContainer->getScale());
        const engine::Vec2 at = boardContainer->getPosition();
        const engine::Vec2 offset(reach.x > 0 ? at.x / reach.x : 0.0f, reach.y > 0 ? at.y / reach.y : 0.0f);
        const float scale = fresh->minScale + zoom * (fresh->maxScale - fresh->minScale);
        fresh->boardContainer->setScale(scale);
        const engine::Vec2 freshReach = fresh->normalizeGridPositionInScale(engine::Vec2(1e9f, 1e9f), scale);
        fresh->boardContainer->setPosition(
            fresh->normalizeGridPositionInScale(engine::Vec2(offset.x * freshReach.x, offset.y * freshReach.y), scale));
    }
    if (cursorNode != nullptr) fresh->showCursor();

    // Until it leaves, this screen answers nothing and runs nothing.
    unscheduleUpdate();
    unscheduleAllCallbacks();
    stopAllActions();
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this, true);
    return wrapInScene(fresh);
}
