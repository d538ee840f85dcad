// The gameplay toolbars: the pause column, the main column (undo and the
// three tool groups) and the secondary column of the active group. Columns
// are rebuilt from the screen's state whenever it changes.

#include <algorithm>
#include <string>

#include "app/dim.h"
#include "engine/actions/action_interval.h"
#include "engine/actions/ease_actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/director.h"
#include "helpers/colour_glyph_sprite.h"
#include "helpers/stage_ext.h"
#include "managers/options_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "models/model_level.h"
#include "nodes/noded_sprite.h"
#include "scenes/gameplay_scene.h"

namespace {

// Builds the tool buttons around the board and turns presses into changes of the screen's state. A
// press runs a clickOn method, which changes toolsGroup, drawTool or an option and then rebuilds
// the columns that show it, so pictures follow state instead of being edited in place.
// drawMenuMainTools ends in drawMenuSecondaryTools, so a caller needs only one of them. Columns
// are children of the scene, and the menu members hold the pointers by which the next rebuild
// removes them.
constexpr int kMenuZ = 10;
constexpr float kItemSide = 88.0f;  // design units
// Scale basis of the pause and main columns, which hold one and six items: sharing the number
// keeps their buttons the same size.
constexpr int kColumnItemsForScale = 7;
constexpr uint8_t kDimmedOpacity = 100;
constexpr const char* kSpacer = "tools/tool-empty.png";

// The colour a tool's button shows: a tool with no picture of its own shows
// the first colour's.
kDrawToolType swatchOf(kDrawToolType tool) {
    if (tool == kDrawToolNone || tool == kDrawToolStar || tool == kDrawToolStarOff) return kDrawToolColor1;
    return tool;
}

// The eraser and the rule have named pictures; the rest are numbered by enum value, so a swatch of
// value 3 that is on gives tools/tool-point3-on.png. Renumbering the enum would point buttons at
// other pictures.
std::string drawToolImage(kDrawToolType tool, bool on) {
    const std::string suffix = on ? "-on.png" : ".png";
    if (tool == kDrawToolEraser) return "tools/tool-eraser" + suffix;
    if (tool == kDrawToolRule) return "tools/tool-rule" + suffix;
    return "tools/tool-point" + std::to_string(static_cast<int>(swatchOf(tool))) + suffix;
}

NodedSprite* button(const std::string& image, std::function<void()> action) {
    NodedSprite* item = NodedSprite::create(image, true);
    if (item) item->clickCallback = std::move(action);
    return item;
}

NodedSprite* spacer() { return NodedSprite::create(kSpacer, false); }

// A button action that does nothing once the screen is gone.
template <typename F>
std::function<void()> onScreen(GameplayScene* screen, F action) {
    engine::WeakRef<GameplayScene> self(screen);
    return [self, action] {
        if (GameplayScene* alive = self.get()) action(alive);
    };
}

}  // namespace

// Shrinks a column that is taller than the work area and never enlarges one. If Dim left design
// units as they are, seven items would need 2 * 6 + 7 * 88 = 628; a work area 471 high then gives
// 0.75, and one 700 high gives 1.
float GameplayScene::getMenuitemsScale(int count) {
    const float divisor = 2 * Dim::F(6) + static_cast<float>(count) * Dim::S(kItemSide, kItemSide).height;
    if (divisor == 0.0f) return 1.0f;
    return std::min(1.0f, Dim::getWorkareaSize().height / divisor);
}

NodedSprite* GameplayScene::drawToolButton(kDrawToolType tool, bool on, std::function<void()> action) const {
    NodedSprite* item = button(drawToolImage(tool, on), std::move(action));
    if (showsColourGlyphs()) ColourGlyphSprite::addToColourButton(item, swatchOf(tool));
    return item;
}

// The items are laid out at full size and the column is scaled as a whole, so the content size
// counts unscaled heights. scaleItems is separate from the number of items so that a short column
// can take the scale of a longer one.
engine::Node* GameplayScene::buildToolColumn(const std::vector<engine::Node*>& items, int position, int scaleItems) {
    engine::Node* column = engine::Node::create();
    const engine::Size item = Dim::S(kItemSide, kItemSide);
    column->setContentSize(engine::Size(item.width, static_cast<float>(items.size()) * item.height));
    StageExt::alignNodesListVertical(items, column, engine::Vec2(0, 0), 0);
    column->setScale(getMenuitemsScale(scaleItems));
    setNodeAligmentToScreen(column, position, engine::Vec2(0, 0));
    addChild(column, kMenuZ);
    return column;
}

engine::Node* GameplayScene::drawMenuSecondaryTools_buildItems(const std::vector<engine::Node*>& items, int position) {
    // Scaled by its own length: five colours with the eraser and the rule make seven items and
    // match the main column, while more may come out smaller.
    return buildToolColumn(items, position, static_cast<int>(items.size()));
}

void GameplayScene::drawMenuNavigation() {
    if (navigationMenu) navigationMenu->removeFromParent();
    NodedSprite* pause =
        button("tools/tool-pause.png", onScreen(this, [](GameplayScene* screen) { screen->clickOnPause(); }));
    navigationMenu = buildToolColumn({pause}, 1, kColumnItemsForScale);
}

void GameplayScene::drawMenuMainTools() {
    // Only the draw group drops the preview here; a switch to zooming leaves hintShown as it is.
    if (toolsGroup == kToolsGroupDraw && hintShown) hideHintHelper();
    auto onGroup = [this](kToolsGroupType group) {
        return onScreen(this, [group](GameplayScene* screen) { screen->clickOnToolsGroup(group); });
    };

    undoButton = button("tools/tool-undo.png", onScreen(this, [](GameplayScene* screen) { screen->undo(); }));
    updateUndoButtonState();
    const bool drawing = toolsGroup == kToolsGroupDraw;
    const bool hinting = toolsGroup == kToolsGroupHint;
    const bool zooming = toolsGroup == kToolsGroupZoomAndMove;
    std::vector<engine::Node*> items = {
        undoButton,
        spacer(),
        drawToolButton(drawTool, drawing, onGroup(kToolsGroupDraw)),
        button(hinting ? "tools/tool-star-on.png" : "tools/tool-star.png", onGroup(kToolsGroupHint)),
        spacer(),
        button(zooming ? "tools/tool-zoom-n-move-on.png" : "tools/tool-zoom-n-move.png", onGroup(kToolsGroupZoomAndMove)),
    };

    if (mainToolsMenu) mainToolsMenu->removeFromParent();
    mainToolsMenu = buildToolColumn(items, 7, kColumnItemsForScale);

    drawMenuSecondaryTools();
}

void GameplayScene::drawMenuSecondaryTools() {
    if (secondaryToolsMenu) secondaryToolsMenu->removeFromParent();
    if (secondaryToolsMenuTop) secondaryToolsMenuTop->removeFromParent();
    // Only the zoom group fills the top column, so both pointers are cleared here; otherwise the
    // next rebuild would use one whose node has already been removed.
    secondaryToolsMenu = nullptr;
    secondaryToolsMenuTop = nullptr;
    dropToolbarShopMenu();
    switch (toolsGroup) {
        case kToolsGroupHint: drawMenuSecondaryTools_onHint(); break;
        case kToolsGroupZoomAndMove: drawMenuSecondaryTools_onZoomAndMove(); break;
        default: drawMenuSecondaryTools_onDraw(); break;
    }
}

void GameplayScene::drawMenuSecondaryTools_onDraw() {
    auto onTool = [this](kDrawToolType tool) {
        return onScreen(this, [tool](GameplayScene* screen) { screen->clickOnDrawTool(tool); });
    };
    std::vector<engine::Node*> items;
    for (kDrawToolType colour : model->getColorsList()) {
        items.push_back(drawToolButton(colour, colour == drawTool, onTool(colour)));
    }
    items.push_back(button(drawToolImage(kDrawToolEraser, drawTool == kDrawToolEraser), onTool(kDrawToolEraser)));
    items.push_back(button(drawToolImage(kDrawToolRule, drawTool == kDrawToolRule), onTool(kDrawToolRule)));
    secondaryToolsMenu = drawMenuSecondaryTools_buildItems(items, 6);
}

void GameplayScene::drawMenuSecondaryTools_onHint() {
    drawToolbarShopMenu(true, true, false);
    auto onSize = [this](kHintToolType size) {
        return onScreen(this, [size](GameplayScene* screen) { screen->clickOnHintTool(size); });
    };
    auto sizeButton = [&](kHintToolType size) {
        const std::string base = "tools/tool-hint-size" + std::to_string(static_cast<int>(size));
        return button(base + (hintSize == size ? "-on.png" : ".png"), onSize(size));
    };

    NodedSprite* apply = nullptr;
    // Both forms of the button get this action: dimming is done by opacity alone and leaves the
    // callback in place.
    const auto onApply = onScreen(this, [](GameplayScene* screen) { screen->applyHintHelper(); });
    if (hintShown) {
        const std::vector<std::string> frames =
            StageExt::createSpriteAnimationFrameNames("tools/tool-yes-f%d.png", "9:10;0-9;9:20;");
        engine::Sprite* picture = StageExt::createSpriteWithAnimation(frames, 0.04f, true, 0.0f);
        apply = NodedSprite::create(picture, nullptr, true);
        if (apply) {
            apply->clickCallback = onApply;
            // Only the picture grows in, so the button's place in the column is stable.
            picture->setScale(0.0001f);
            picture->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, 1.0f), 0.95f));
            // With three hints left and a size that covers four points, 3 >= 4 fails and the
            // button is dimmed though a preview stands.
            if (!hintIsPaidFor()) apply->setOpacity(kDimmedOpacity);
        }
    } else {
        apply = button("tools/tool-yes.png", onApply);
        if (apply) apply->setOpacity(kDimmedOpacity);
    }
    std::vector<engine::Node*> items = {sizeButton(kHintToolSize1), sizeButton(kHintToolSize2),
                                        sizeButton(kHintToolSize3), spacer(), apply};
    secondaryToolsMenu = drawMenuSecondaryTools_buildItems(items, 9);
    // The preview is drawn again last, once the column has been built from hintSize and hintShown.
    drawHintHelperAtLastPoint();
}

void GameplayScene::drawMenuSecondaryTools_onZoomAndMove() {
    NodedSprite* howToPlay = button("tools/tool-howtoplay.png", [] {
        SoundsManager::manager()->playClickOnTool();
        SceneManager::manager()->runSceneWiki(-1);
    });
    secondaryToolsMenuTop = drawMenuSecondaryTools_buildItems({howToPlay}, 3);

    OptionsManager* options = OptionsManager::manager();
    NodedSprite* chess = button(options->isChessGridEnabled() ? "tools/tool-chessgrid-on.png" : "tools/tool-chessgrid.png",
                                onScreen(this, [](GameplayScene* screen) { screen->clickOnChessGrid(); }));
    NodedSprite* marks = button(options->isMarksGridEnabled() ? "tools/tool-marksgrid-on.png" : "tools/tool-marksgrid.png",
                                onScreen(this, [](GameplayScene* screen) { screen->clickOnMarksGrid(); }));

    // The zoom buttons act while held, so they follow the touch themselves.
    engine::WeakRef<GameplayScene> self(this);
    // Makes a button act while held: a touch that starts on it sets the zoom speed, and lifting
    // the finger there sets it back to zero. The item is captured as a bare pointer, so the
    // listener must not outlive it.
    auto holdToZoom = [self](NodedSprite* item, float speed) {
        if (item == nullptr) return;
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        auto inside = [item](engine::Touch* touch) {
            // The touch is brought into the item's own space, so the column's scale is already
            // accounted for: in a column at 0.5, a touch 40 units in from the edge becomes 80 and
            // falls within a width of 88.
            const engine::Vec2 local = item->convertToNodeSpace(touch->getLocation());
            const engine::Size size = item->getContentSize();
            return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
        };
        // Visibility is checked up to the root, because a hidden ancestor leaves the item's own
        // flag set.
        auto shown = [item] {
            for (const engine::Node* node = item; node; node = node->getParent()) {
                if (!node->isVisible()) return false;
            }
            return true;
        };
        listener->onTouchBegan = [self, inside, shown, speed](engine::Touch* touch, engine::Event*) {
            GameplayScene* screen = self.get();
            // Returning false leaves the touch to other listeners; returning true claims it, and
            // only a claimed touch brings the end or cancel that stops the zoom.
            if (screen == nullptr || !shown() || !inside(touch)) return false;
            screen->setZoomSpeed(speed);
            return true;
        };
        listener->onTouchEnded = [self, inside](engine::Touch* touch, engine::Event*) {
            // A finger that slid off keeps zooming until the limit stops it.
            GameplayScene* screen = self.get();
            if (screen != nullptr && inside(touch)) screen->setZoomSpeed(0.0f);
        };
        // A touch taken away (the app went to the background, the screen is
        // leaving) leaves no zoom running.
        listener->onTouchCancelled = [self](engine::Touch*, engine::Event*) {
            if (GameplayScene* screen = self.get()) screen->setZoomSpeed(0.0f);
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, item);
    };
    NodedSprite* zoomIn = NodedSprite::create("tools/tool-zoom-in.png", false);
    NodedSprite* zoomOut = NodedSprite::create("tools/tool-zoom-out.png", false);
    holdToZoom(zoomIn, kZoomSpeedStep);
    holdToZoom(zoomOut, -kZoomSpeedStep);
    secondaryToolsMenu = drawMenuSecondaryTools_buildItems({chess, marks, spacer(), zoomIn, zoomOut}, 9);
}

// toolsGroup is set before the rebuild, which reads it to choose the pictures and the secondary
// column. With the hint group active, pressing hint again makes the target draw, and
// drawMenuMainTools then hides the preview. Pressing draw while drawing changes nothing and makes
// no sound.
void GameplayScene::clickOnToolsGroup(kToolsGroupType group) {
    kToolsGroupType target = group;
    if (group == toolsGroup) {
        if (group == kToolsGroupDraw) return;
        // Pressing the active hint or zoom button goes back to drawing.
        target = kToolsGroupDraw;
    } else if (target == kToolsGroupHint) {
        hintHelper_userDidClickHintsGroupButton();
    }
    toolsGroup = target;
    drawMenuMainTools();
    SoundsManager::manager()->playClickOnTool();
}

// The main column is rebuilt as well, because its draw button shows the current tool. The group is
// left alone, so a caller outside the draw group has to switch it first, as pickColourByKey does.
void GameplayScene::clickOnDrawTool(kDrawToolType tool) {
    if (tool == drawTool) return;
    drawTool = tool;
    drawMenuMainTools();
    SoundsManager::manager()->playClickOnTool();
}

// The option is stored before anything is redrawn, because the rebuilt button reads it back to
// choose its picture. The main column does not show it and is left as it is.
void GameplayScene::clickOnChessGrid() {
    OptionsManager* options = OptionsManager::manager();
    options->setIsChessGridEnabled(!options->isChessGridEnabled());
    updateChessGridState();
    drawMenuSecondaryTools();
    SoundsManager::manager()->playClickOnTool();
}

void GameplayScene::clickOnMarksGrid() {
    OptionsManager* options = OptionsManager::manager();
    options->setIsMarksGridEnabled(!options->isMarksGridEnabled());
    updateMarksGridState();
    drawMenuSecondaryTools();
    SoundsManager::manager()->playClickOnTool();
}
