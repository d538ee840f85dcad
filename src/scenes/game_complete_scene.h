#pragma once

// The screen of a solved puzzle. Right after the solving move it is the
// reward ceremony: the picture, a row of big stars that pop in and each fly
// a star to the counter, experience and Play Games progress, then the
// buttons to rate, share and replay. A puzzle solved before shows the same
// screen at once, without rewards. Under the picture (or beside it, where a
// tall board leaves no room below) the picture's name is revealed.

#include <vector>

#include "scenes/dummy_scene.h"

namespace engine {
class Label;
class LayerColor;
class MenuItem;
}
class ModelLevel;
class NodedSprite;

class GameCompleteScene : public DummyScene {
public:
    static constexpr const char* kKeyTotalLevels = "GameCompleteTotalLevels";
    // The share button is drawn larger than its neighbours.
    static constexpr float kShareButtonScale = 1.4f;

    static GameCompleteScene* create();
    // Keeps its own copy of `level`.
    static engine::Scene* createScene(ModelLevel* level, bool withReward);
    ~GameCompleteScene() override;

    void onCreate() override;
    void onEnter() override;

    // The number of big stars a puzzle of `cells` cells pays, and the scale
    // of their row.
    static int starsCountForCells(int cells);
    static float starsRowScaleForCells(int cells);

    void drawResults_stateDrawStars();
    void drawResults_stateDrawStars_doFlyStar(int index, int count, NodedSprite* star);
    void incUserStarsCount();
    void drawResults_stateDrawNaviTools();
    void doGameCenterRewards();
    void clickOnShareResult();
    void clickOnReset();
    void clickOnResetDialogButton(engine::MenuItem* button);
    // The close button, once every star of the ceremony is paid.
    bool onKeyBack() override;

    ModelLevel* getModel() const { return model; }
    bool isWithReward() const { return withReward; }
    NodedSprite* getCloseButton() const { return closeButton; }
    NodedSprite* getShareButton() const { return shareButton; }
    const std::vector<NodedSprite*>& getResultStars() const { return resultStars; }
    const std::vector<NodedSprite*>& getNaviItems() const { return naviItems; }
    engine::Node* getResultStarsNode() const { return resultStarsNode; }
    engine::Node* getNaviToolsNode() const { return naviToolsNode; }
    // Null when the puzzle came without a name.
    engine::Label* getNameLabel() const { return nameLabel; }

private:
    GameCompleteScene() = default;
    // Where the flying stars land: the stars counter of the toolbar.
    engine::Vec2 starsTarget() const;
    void drawPicture();
    void drawColors();
    void drawName();
    void runAfter(float seconds, const std::function<void(GameCompleteScene*)>& step);

    bool withReward = false;
    ModelLevel* model = nullptr;
    engine::LayerColor* whitePaper = nullptr;
    // The picture's frame, in the paper's coordinates.
    engine::Rect pictureBox;
    engine::Label* nameLabel = nullptr;
    NodedSprite* closeButton = nullptr;
    NodedSprite* shareButton = nullptr;
    std::vector<NodedSprite*> resultStars;
    std::vector<NodedSprite*> naviItems;
    engine::Node* resultStarsNode = nullptr;
    engine::Node* naviToolsNode = nullptr;
    int starsPerFlight = 1;
};
