#pragma once

// The screen a puzzle is played on (and the screen of the how-to-play
// tutorial). It owns its own copy of the puzzle, builds the board from it,
// sends every touch to the active tool group, saves the progress as the
// player works and hands over to the complete screen once the grid matches.
//
// The board layer is mirrored vertically: board coordinates run from the
// top-left corner of the board (clue areas included), x to the right and y
// downwards, which is how the player reads a nonogram.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "models/draw_tool_type.h"
#include "scenes/dummy_scene.h"

class ModelLevel;
class BoardCursorNode;
class GridCellNode;
class GridCondNode;
class NodedSprite;

namespace engine {
class ClippingNode;
class LayerColor;
class Touch;
}  // namespace engine

enum kToolsGroupType : int32_t {
    kToolsGroupDraw = 101,
    kToolsGroupHint = 102,
    kToolsGroupZoomAndMove = 103,
};

enum kHintToolType : int32_t {
    kHintToolSize1 = 1,
    kHintToolSize2 = 2,
    kHintToolSize3 = 3,
};

class GameplayScene : public DummyScene {
public:
    static GameplayScene* create();
    // A new screen for a copy of `level` (which rereads the saved progress);
    // `isWiki` selects the tutorial. The caller keeps `level`.
    static engine::Scene* createScene(ModelLevel* level, bool isWiki);

    ~GameplayScene() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);
    void onCreate() override;

    // --- the board ---------------------------------------------------------
    void buildBoard();
    engine::Vec2 mapPoint_grip2layer(const engine::Vec2& point) const;
    engine::Vec2 mapPoint_lCond2layer(const engine::Vec2& point, int count) const;
    engine::Vec2 mapPoint_tCond2layer(const engine::Vec2& point, int count) const;
    engine::Vec2 mapPoint_layer2grip(const engine::Vec2& position) const;
    engine::Vec2 normalizeGripPoint(const engine::Vec2& point) const;
    static int32_t getTagByGridPoint(const engine::Vec2& point);
    static int32_t getTagByLCondPoint(const engine::Vec2& point);
    static int32_t getTagByTCondPoint(const engine::Vec2& point);
    GridCellNode* getCellNode(const engine::Vec2& point) const;
    void updateGridVisualState();
    // With the automatic cross-off on, a clue is dimmed when crossed out by
    // hand or proven placed by the player's marks; with it off, nothing
    // changes here and crossing off stays the player's alone.
    void updateCondNodesState();
    // With the colour-blind mode on and more than one colour to tell apart,
    // cells, clues and colour buttons carry their colour's glyph.
    bool showsColourGlyphs() const;

    // --- drawing -------------------------------------------------------------
    bool onTouchBegan_onDraw(const engine::Vec2& position);
    void onTouchMoved_onDraw(const engine::Vec2& position);
    void onTouchEnded_onDraw(const engine::Vec2& position);
    void removeAllPreviewColors();
    void undo();
    // Takes back the last undo, as long as no move came after it.
    void redo();
    void updateUndoButtonState();
    void performCheckIsLevelComplete(float delay);
    void doCheckIsLevelComplete(float dt);

    // --- hints (the hint group's cells and its apply button) ---------------
    bool onTouchBegan_onHint(const engine::Vec2& position);
    void onTouchMoved_onHint(const engine::Vec2& position);
    void onTouchEnded_onHint(const engine::Vec2& position);
    std::vector<engine::Vec2> getHintApplyPointsByHintSize() const;
    void drawHintHelperAtPoint(const engine::Vec2& point, bool withLines);
    void drawHintHelperAtLastPoint();
    void hideHintHelper();
    void applyHintHelper();
    // The tips of a first-time player: never the same one twice in a row,
    // none at all once a hint was paid for (the switch survives restarts).
    void hintHelper_userDidClickHintsGroupButton();
    void hintHelper_userDidClickToolbarHintButton();
    void hintHelper_userDidClickPointAtField();
    void hintHelper_userDidClickApplyHint(bool applied);
    static constexpr const char* kKeyHintsUsed = "help-isHintsUsed";

    // --- the how-to-play tutorial -------------------------------------------
    // The page's own controls and texts; true when the page shows a board.
    bool drawWikiNavigationsAndData();

    // --- zoom, move and the board aids -------------------------------------
    bool updateGridScale(float delta);
    void updateGridPosition(const engine::Vec2& delta);
    engine::Vec2 normalizeGridPositionInScale(const engine::Vec2& position, float scale) const;
    bool onTouchBegan_onZoomAndMove(const engine::Vec2& position);
    void onTouchMoved_onZoomAndMove(const engine::Vec2& position);
    void onTouchEnded_onZoomAndMove(const engine::Vec2& position);
    void updateChessGridState();
    void updateMarksGridState();
    void drawGridRule();
    void removeGridRule();

    // --- toolbars -------------------------------------------------------------
    static float getMenuitemsScale(int count);
    void drawMenuNavigation();
    // The pause button; also the back key on a puzzle. The board saves as it
    // is covered.
    void clickOnPause();
    // A puzzle pauses; a tutorial page closes as its close button does.
    bool onKeyBack() override;
    // The tutorial is how to play; a board opens it over itself.
    bool offersHowToPlay() const override { return !isWiki && model != nullptr; }
    void drawMenuMainTools();
    void drawMenuSecondaryTools();
    void drawMenuSecondaryTools_onDraw();
    void drawMenuSecondaryTools_onHint();
    void drawMenuSecondaryTools_onZoomAndMove();
    engine::Node* drawMenuSecondaryTools_buildItems(const std::vector<engine::Node*>& items, int position);
    void clickOnToolsGroup(kToolsGroupType group);
    void clickOnDrawTool(kDrawToolType tool);
    void clickOnHintTool(kHintToolType size);
    void clickOnChessGrid();
    void clickOnMarksGrid();
    void drawRwVideoInGameBonusButton_performWithDelay(float seconds);
    void drawRwVideoInGameBonusButton_draw();

    // --- desktop extras: the same touch code reached another way ----------
    // A stroke of the secondary mouse button marks cells blank whatever tool
    // or group is selected, with its own undo entry; a held middle button
    // moves the board; the wheel zooms about the pointer; Ctrl+Z undoes,
    // Ctrl+Y and Ctrl+Shift+Z redo.
    bool onScroll(const engine::Vec2& world, float steps);
    // Keyboard play (gameplay_scene_keys.cpp): the arrows move a cursor over
    // the cells; Space does what a tap with the selected tool does there, X
    // marks the cell blank, Backspace erases it; each starts a stroke that
    // Shift with an arrow carries along the line, one undo step for the
    // whole stroke; 1 to 6 choose the puzzle's colours in order; H takes the
    // hint group, whose preview then follows the cursor, and steps through
    // its sizes, and Space there applies the hint as the apply button does.
    // False for a key the board does not use.
    bool onKeyPressed(int key, unsigned modifiers);
    const engine::Vec2& getKeyCursor() const { return keyCursor; }
    bool isKeyStrokeActive() const { return keyStrokeActive; }
    BoardCursorNode* getCursorNode() const { return cursorNode; }

    // --- a new window size (gameplay_scene_relayout.cpp) -------------------
    // A new board for the new workarea that takes over this one's model
    // (grid, undo history), tools, zoom and cursor; this one stays inert
    // until it leaves.
    engine::Scene* rebuildForScreenChange() override;
    // Zooms by `delta` keeping the board point under `screenPoint` in place.
    void zoomAboutPoint(float delta, const engine::Vec2& screenPoint);

    // --- what tests and the automation read --------------------------------
    ModelLevel* getModel() const { return model.get(); }
    kToolsGroupType getToolsGroup() const { return toolsGroup; }
    kDrawToolType getDrawTool() const { return drawTool; }
    kHintToolType getHintSize() const { return hintSize; }
    int getStrokeDirection() const { return strokeDirection; }
    const engine::Vec2& getStrokeStart() const { return strokeStart; }
    const engine::Vec2& getStrokeEnd() const { return strokeEnd; }
    float getCellSize() const { return cellSize; }
    float getMinScale() const { return minScale; }
    // Board units; 0 when the board shows no glyphs.
    float getCellGlyphSide() const { return cellGlyphSide; }
    float getClueGlyphSide() const { return clueGlyphSide; }
    float getMaxScale() const { return maxScale; }
    engine::Node* getBoardContainer() const { return boardContainer; }
    engine::LayerColor* getBoardLayer() const { return boardLayer; }
    engine::Node* getChessGrid() const { return chessGrid; }
    engine::Node* getMarksGrid() const { return marksGrid; }
    engine::Node* getRuler() const { return ruler; }
    NodedSprite* getUndoButton() const { return undoButton; }
    engine::Node* getMainToolsMenu() const { return mainToolsMenu; }
    engine::Node* getSecondaryToolsMenu() const { return secondaryToolsMenu; }
    engine::Node* getSecondaryToolsMenuTop() const { return secondaryToolsMenuTop; }
    engine::Node* getNavigationMenu() const { return navigationMenu; }
    engine::Node* getVideoButton() const { return videoButton; }
    const std::vector<int32_t>& getCondTags() const { return condTags; }
    const engine::Vec2& getFlingVelocity() const { return flingVelocity; }
    void setFlingVelocity(const engine::Vec2& velocity) { flingVelocity = velocity; }
    float getZoomSpeed() const { return zoomSpeed; }
    void setZoomSpeed(float speed) { zoomSpeed = speed; }
    bool isHintShown() const { return hintShown; }
    bool isWikiMode() const { return isWiki; }

    // The seconds since the last automatic save, shared by all boards.
    static float& saveAccumulator();

    static constexpr float kCellSize = 40.0f;        // design units
    static constexpr float kMaxScale = 1.33f;
    static constexpr float kSaveInterval = 15.0f;
    static constexpr float kStrokeCheckDelay = 0.5f;
    static constexpr float kHintCheckDelay = 2.3f;
    static constexpr float kZoomSpeedStep = 0.025f;
    static constexpr float kFlingDecay = 0.9f;
    static constexpr float kPositionRangeFactor = 0.65f;
    static constexpr int kRulerZ = 30;
    static constexpr float kWheelZoomStep = 0.05f;

protected:
    GameplayScene() = default;

    // The button of a draw tool, with its colour's glyph when the board shows them.
    NodedSprite* drawToolButton(kDrawToolType tool, bool on, std::function<void()> action) const;
    engine::Node* buildToolColumn(const std::vector<engine::Node*>& items, int position, int scaleItems);
    void drawBoardLines(float boardScale);
    void drawChessGrid();
    void drawMarksGrid();
    void drawCondNodes();
    // Sizes the glyphs for the fitted zoom, the smallest the board shows.
    void sizeColourGlyphs();
    void toggleCondAt(const engine::Vec2& position);
    kDrawToolType strokeTool() const;
    // What a stroke of `tool` writes into a cell that holds `current`: the
    // tool's value, except for a tap of a colour, which cycles the cell
    // through colour, blank mark and undecided.
    static int strokeValue(kDrawToolType tool, bool tap, int current);
    static bool toolWritesCells(int tool);

    // Keyboard play.
    void moveKeyCursor(int dx, int dy, bool extend);
    void keyStrokeAtCursor(kDrawToolType tool, bool tap);
    bool pickColourByKey(int index);
    void endKeyStroke() { keyStrokeActive = false; }
    // Hints by key (gameplay_scene_keys_hint.cpp).
    void hintKey();
    void hintAtCursor();
    void placeKeyHint();
    // The stars pay for every cell the hint shown covers.
    bool hintIsPaidFor() const;
    // What every written cell asks for after a key: sound, board, undo
    // button, completion check.
    void afterKeyMove();
    void showCursor();
    // Frames the cursor's cell with lines legible at the zoom and, when
    // asked, moves a zoomed board so the cell is in view.
    void placeCursor(bool bringIntoView = true);

    float cellSize = 0.0f;
    std::unique_ptr<ModelLevel> model;
    kToolsGroupType toolsGroup = kToolsGroupDraw;
    kDrawToolType drawTool = kDrawToolNone;
    kDrawToolType strokeToolOverride = kDrawToolNone;
    kHintToolType hintSize = kHintToolSize1;

    // Children of the tree; the tree owns them.
    engine::LayerColor* paper = nullptr;
    engine::ClippingNode* boardClip = nullptr;
    engine::Node* boardContainer = nullptr;
    engine::LayerColor* boardLayer = nullptr;
    engine::Node* chessGrid = nullptr;
    engine::Node* marksGrid = nullptr;
    engine::Node* ruler = nullptr;
    NodedSprite* undoButton = nullptr;
    engine::Node* navigationMenu = nullptr;
    engine::Node* mainToolsMenu = nullptr;
    engine::Node* secondaryToolsMenu = nullptr;
    engine::Node* secondaryToolsMenuTop = nullptr;
    engine::Node* videoButton = nullptr;

    engine::Vec2 flingVelocity;
    float zoomSpeed = 0.0f;
    float minScale = 1.0f;
    float maxScale = kMaxScale;
    float cellGlyphSide = 0.0f;
    float clueGlyphSide = 0.0f;
    float leftOffset = 0.0f;
    float topOffset = 0.0f;
    int lCondMax = 0;
    int tCondMax = 0;
    std::vector<int32_t> condTags;
    std::vector<GridCondNode*> condNodes;  // in the order of condTags; children of the board layer
    std::vector<GridCellNode*> cellNodes;  // row after row; children of the board layer

    int strokeDirection = 0;
    engine::Vec2 strokeStart;
    engine::Vec2 strokeEnd;
    bool strokeActive = false;
    kToolsGroupType strokeGroup = kToolsGroupDraw;  // the group that follows the touch
    int strokeTouchId = -1;

    engine::Vec2 keyCursor;            // a cell point
    bool keyStrokeActive = false;
    int keyStrokeDirection = 0;        // as strokeDirection; 0 until the stroke moves
    int keyStrokeValue = kDrawToolEmpty;
    BoardCursorNode* cursorNode = nullptr;  // a child of the board layer once a key was used

    bool hintShown = false;
    engine::Vec2 hintPoint;
    bool isWiki = false;
    int32_t lastHintTip = 0;
};
