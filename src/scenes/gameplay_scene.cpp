/*
 * Runs the board a puzzle is played on: it keeps its own ModelLevel, hands touches to the draw,
 * hint or zoom-and-move handlers, and saves progress on a timer and on leaving. The model and
 * isWiki must be set before onCreate, which reads both to build the screen. onTouchBegan fixes the
 * tool group of a stroke, and that group gets the moves and the end of the same touch. The model
 * holds the grid and its undo history, so code that changes them calls updateGridVisualState and
 * updateUndoButtonState to bring the screen into step.
 */
#include "scenes/gameplay_scene.h"

#include "app/dim.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_desktop.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "managers/experience_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "models/model_level.h"
#include "nodes/noded_sprite.h"

namespace {

constexpr const char* kCompletionCheckKey = "gameplay.completion-check";
constexpr const char* kLogTag = "Gameplay";

}  // namespace

float& GameplayScene::saveAccumulator() {
    // Shared by every board and never reset by a new one, so leaving and
    // reopening puzzles quickly still saves on the same rhythm.
    static float seconds = 0.0f;
    return seconds;
}

GameplayScene* GameplayScene::create() {
    auto* screen = new GameplayScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

bool GameplayScene::init() {
    if (!DummyScene::init()) return false;
    cellSize = Dim::F(kCellSize);
    toolsGroup = kToolsGroupDraw;
    // With no tool chosen yet, onCreate picks one from the puzzle's own colours.
    drawTool = kDrawToolNone;
    hintSize = kHintToolSize1;
    return true;
}

engine::Scene* GameplayScene::createScene(ModelLevel* level, bool isWiki) {
    if (level == nullptr) return nullptr;
    // The video button beside the profile may pop in again after this board.
    DummyScene::resetRwVideoButtonNearProfileVisiblity();
    GameplayScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->isWiki = isWiki;
    screen->model = std::make_unique<ModelLevel>(level);
    screen->onCreate();
    return wrapInScene(screen);
}

// Defined here, where ModelLevel is a complete type; the header only declares it, and the
// unique_ptr needs the full class to delete it.
GameplayScene::~GameplayScene() = default;

void GameplayScene::onCreate() {
    DummyScene::onCreate();

    auto* listener = engine::EventListenerDesktop::create();
    // The dispatcher drops the listener with the screen, so `this` is safe.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { onTouchCancelled(touch); };
    listener->onScroll = [this](const engine::Vec2& world, float steps) { return onScroll(world, steps); };
    listener->onKeyPressed = [this](int key, unsigned modifiers) { return onKeyPressed(key, modifiers); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    condTags.clear();
    condNodes.clear();
    // A tool that is already set is kept. Otherwise the first colour in the puzzle's list above
    // kDrawToolEmpty is taken, and with no such colour the tool stays kDrawToolNone.
    if (drawTool == kDrawToolNone) {
        for (kDrawToolType colour : model->getColorsList()) {
            if (colour > kDrawToolEmpty) {
                drawTool = colour;
                break;
            }
        }
    }

    drawGraphicsBackground();
    paper = drawGraphicsGameplayWhitePaper();
    if (isWiki) {
        // A tutorial page without a board stops here, so no board is built, no bonus button is
        // scheduled and no experience is counted.
        if (!drawWikiNavigationsAndData()) return;
    } else {
        drawMenuNavigation();
    }

    buildBoard();
    drawRwVideoInGameBonusButton_performWithDelay(60.0f);
    ExperienceManager::manager()->incExperienceForLevelDiscovery(model.get());
}

void GameplayScene::onEnter() {
    DummyScene::onEnter();
    scheduleUpdate();
    if (!isWiki) drawMenuMainTools();
    // A screen pushed over the board (the pause screen's rewind) may have
    // changed the grid.
    updateGridVisualState();
    updateUndoButtonState();
    logAppView("Gameplay:Level" + std::to_string(model->getLevelIndex()));
}

void GameplayScene::onExit() {
    DummyScene::onExit();
    unscheduleUpdate();
    // A key stroke ends with the screen, as a finger's does.
    endKeyStroke();
    // A board rebuilt for a new window size handed its model over.
    if (model == nullptr) return;
    if (!model->saveUserData()) {
        engine::logTagged(kLogTag, "progress of puzzle " + std::to_string(model->getLevelIndex()) +
                                       " not saved on leaving; kept in memory");
    }
}

void GameplayScene::update(float dt) {
    float& sinceSave = saveAccumulator();
    // The count carries over between boards: 9 seconds on one puzzle and 6 on the next add up to
    // the 15 that bring a save.
    sinceSave += dt;
    if (sinceSave >= kSaveInterval) {
        // A failed write is tried again at the next interval; the board keeps running.
        if (!model->saveUserData()) {
            engine::logTagged(kLogTag, "progress of puzzle " + std::to_string(model->getLevelIndex()) +
                                           " not saved; trying again in 15 s");
        }
        sinceSave = 0.0f;
    }
    model->incSpendTime(dt);

    // The board glides on after a drag, losing a tenth of its speed per frame whatever dt is: 10
    // becomes 9, then 8.1, and falls below 1 on the 22nd frame. It stops only when both axes are
    // below 1, so a slow axis keeps moving while the other is still fast.
    if (flingVelocity != engine::Vec2::zero()) {
        flingVelocity *= kFlingDecay;
        if (std::abs(flingVelocity.x) < 1.0f && std::abs(flingVelocity.y) < 1.0f) flingVelocity = engine::Vec2::zero();
        updateGridPosition(flingVelocity);
    }
    // The same step is applied every frame until updateGridScale returns false, which ends the
    // zoom.
    if (zoomSpeed != 0.0f && !updateGridScale(zoomSpeed)) zoomSpeed = 0.0f;
}

bool GameplayScene::onTouchBegan(engine::Touch* touch) {
    if (isWiki || touch == nullptr || model == nullptr) return false;
    // One finger plays; a second one while a stroke is drawn is ignored.
    if (strokeActive) return false;
    endKeyStroke();
    const engine::Vec2 location = touch->getLocation();
    // The group is fixed for the whole stroke, so choosing another group halfway does not send the
    // rest of it to a different handler.
    strokeGroup = toolsGroup;
    // The secondary button draws blanks even while the hint or zoom group is selected. The
    // override lasts for this stroke and leaves drawTool as it is.
    if (touch->getButton() == engine::TouchButton::Secondary) {
        strokeGroup = kToolsGroupDraw;
        strokeToolOverride = kDrawToolEmpty;
    } else if (touch->getButton() == engine::TouchButton::Middle) {
        strokeGroup = kToolsGroupZoomAndMove;
    }
    bool follow = false;
    switch (strokeGroup) {
        case kToolsGroupHint: follow = onTouchBegan_onHint(location); break;
        case kToolsGroupZoomAndMove: follow = onTouchBegan_onZoomAndMove(location); break;
        default: follow = onTouchBegan_onDraw(location); break;
    }
    if (follow) {
        strokeActive = true;
        strokeTouchId = touch->getID();
    } else {
        // A refused touch gets no matching end, so the override is cleared here. Otherwise the
        // next stroke of the primary button would start with it still set.
        strokeToolOverride = kDrawToolNone;
    }
    return follow;
}

void GameplayScene::onTouchMoved(engine::Touch* touch) {
    // Touches other than the one that began the stroke are ignored by their id.
    if (!strokeActive || touch == nullptr || touch->getID() != strokeTouchId) return;
    const engine::Vec2 location = touch->getLocation();
    switch (strokeGroup) {
        case kToolsGroupHint: onTouchMoved_onHint(location); break;
        case kToolsGroupZoomAndMove: onTouchMoved_onZoomAndMove(location); break;
        default: onTouchMoved_onDraw(location); break;
    }
}

void GameplayScene::onTouchEnded(engine::Touch* touch) {
    if (!strokeActive || touch == nullptr || touch->getID() != strokeTouchId) return;
    const engine::Vec2 location = touch->getLocation();
    removeAllPreviewColors();
    switch (strokeGroup) {
        case kToolsGroupHint: onTouchEnded_onHint(location); break;
        case kToolsGroupZoomAndMove: onTouchEnded_onZoomAndMove(location); break;
        default: onTouchEnded_onDraw(location); break;
    }
    // The stroke's state is cleared only after the handler has run, so the handler can still read
    // the override that tells a blanking stroke from a normal one.
    strokeActive = false;
    strokeTouchId = -1;
    strokeToolOverride = kDrawToolNone;
    updateGridVisualState();
    updateUndoButtonState();
    removeGridRule();
}

// A cancelled touch ends the stroke like a lifted finger, through the same handler, so the stroke
// is completed and not taken back.
void GameplayScene::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

bool GameplayScene::onScroll(const engine::Vec2& world, float steps) {
    if (isWiki || boardContainer == nullptr) return false;
    // Two wheel steps change the zoom by 2 * 0.05 = 0.1, and the sign of steps gives the
    // direction.
    zoomAboutPoint(steps * kWheelZoomStep, world);
    return true;
}

void GameplayScene::undo() {
    SoundsManager::manager()->playClickOnTool();
    // With an empty history the pop fails and the grid is not redrawn.
    if (model->popStateFromUndoStack()) updateGridVisualState();
    updateUndoButtonState();
}

void GameplayScene::redo() {
    SoundsManager::manager()->playClickOnTool();
    if (model->popStateFromRedoStack()) {
        updateGridVisualState();
        // Redone, the grid may be the solved one again.
        performCheckIsLevelComplete(kStrokeCheckDelay);
    }
    updateUndoButtonState();
}

void GameplayScene::updateUndoButtonState() {
    // The button may not exist, so this can be called on a screen without the tools menu.
    if (undoButton == nullptr) return;
    // An empty history only dims the button; a click still reaches undo, which copes with having
    // nothing to take back.
    undoButton->setOpacity(model->getUndoStackLength() > 0 ? 255 : 100);
}

void GameplayScene::performCheckIsLevelComplete(float delay) {
    // A new request restarts the wait: the check runs once the player pauses.
    unschedule(kCompletionCheckKey);
    // The shared key keeps one check waiting at a time: with a delay of 0.5, requests at 0.0 and
    // 0.3 seconds lead to a single check at 0.8.
    scheduleOnce([this](float dt) { doCheckIsLevelComplete(dt); }, delay, kCompletionCheckKey);
}

void GameplayScene::doCheckIsLevelComplete(float /*dt*/) {
    // The grid is judged when the timer fires, not when the check was asked for, so a move made in
    // between counts.
    if (!model->isGameComplete()) return;
    SceneManager::manager()->runSceneGameCompleteWithReward(model.get());
}
