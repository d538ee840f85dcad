/*
 * Builds the screen for a solved puzzle and, when a reward is due, runs a timed ceremony on it.
 * createScene sets the level copy and the reward flag before onCreate, which draws paper, picture,
 * colours and name and then starts the stars, after a delay or at once. In the ceremony timers
 * carry control along: a big star pops in, sends a flying star to the counter and is paid on
 * arrival, and the last one brings in the buttons. Delayed steps reach the screen through weak
 * references and do nothing once it is gone.
 */
#include "scenes/game_complete_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_config.h"
#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/actions/ease_actions.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/scene/scene.h"
#include "gateways/game_center_config.h"
#include "gateways/game_center_gateway.h"
#include "gateways/simple_share_gateway.h"
#include "helpers/colour_glyph_sprite.h"
#include "helpers/helper_ui.h"
#include "helpers/stage_ext.h"
#include "lib/application.h"
#include "lib/drive.h"
#include "managers/analytics_manager.h"
#include "managers/experience_manager.h"
#include "managers/localize.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "managers/user_vars_manager.h"
#include "models/model_level.h"
#include "nodes/noded_sprite.h"
#include "nodes/puzzle_preview_node.h"
#include "scenes/reset_puzzle_dialog.h"
#include "scenes/toolbar_button.h"

namespace {

constexpr float kFirstStarsDelay = 1.0f;
constexpr float kStarStagger = 0.2f;
constexpr float kStarGrowTime = 1.0f;
constexpr float kStarElasticPeriod = 0.9f;
constexpr float kStarShrinkTime = 0.33f;
// Has to stay equal to kPaidAfterFlight, so that the counter changes just as the star lands.
constexpr float kFlightTime = 2.0f;
constexpr float kPaidAfterFlight = 2.0f;
constexpr float kNaviSlideTime = 0.5f;
constexpr float kShareRestoreDelay = 0.5f;
constexpr float kTiny = 0.0001f;
constexpr float kMaxPictureCell = 25.0f;
constexpr int kFlyingStarZ = 99999;
constexpr int kNaviZ = 20;
const engine::Color3B kCaptionColor(64, 64, 64);

struct StarsRow {
    int minCells;
    int stars;
    float scale;
};

// Bigger boards pay more; the row shrinks so that nine stars still fit.
constexpr StarsRow kStarsRows[] = {
    {625, 9, 0.8f}, {500, 8, 0.85f}, {400, 7, 0.9f}, {300, 6, 0.95f}, {225, 5, 1.0f}, {150, 4, 1.0f}, {0, 3, 1.0f},
};

// Takes the first row whose minimum is reached, so kStarsRows has to run from the largest minimum
// down. A 20 by 15 board has 300 cells and gets six stars at 0.95; 299 cells fall to the 225 row,
// five stars at full size. Only a negative count gets past the loop.
const StarsRow& starsRowFor(int cells) {
    for (const StarsRow& row : kStarsRows) {
        if (cells >= row.minCells) return row;
    }
    return kStarsRows[std::size(kStarsRows) - 1];
}

// Play Games entries: completions 2..8, stars 9..14, board sizes from 15.
constexpr int kEntryCompletionsBoard = 1;
constexpr int kCompletionTotals[] = {1, 10, 50, 100, 500, 1000, 1500};
constexpr int kFirstCompletionEntry = 2;
constexpr int kStarsTotals[] = {10, 100, 500, 1000, 5000, 10000};
constexpr int kFirstStarsEntry = 9;
constexpr int kSizeTotals[] = {1, 10, 100, 250};
struct SizeGroup {
    int cells;
    int firstEntry;
};
// Each group owns four consecutive entries, one per item of kSizeTotals: 15 to 18 for 100 cells,
// 19 to 22 for 225. A longer list of totals would run into the next group.
constexpr SizeGroup kSizeGroups[] = {{100, 15}, {225, 19}, {400, 23}, {625, 27}};

// Adds the same increment to a run of consecutive entries. Five stars with firstEntry 9 and six
// totals add 5 to each of entries 9 to 14, each call passing that entry's own total.
void increaseAchievements(int firstEntry, const int* totals, size_t count, int steps) {
    GameCenterGateway* gateway = GameCenterGateway::gateway();
    for (size_t i = 0; i < count; ++i) {
        gateway->setAchievementIncrease(GameCenterConfig::I()->get(firstEntry + static_cast<int>(i)), steps,
                                        totals[i]);
    }
}

int cellsOf(const ModelLevel* level) { return level->getWidth() * level->getHeight(); }

}  // namespace

GameCompleteScene* GameCompleteScene::create() {
    auto* screen = new GameCompleteScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

// The flag and the model are set between create and onCreate because onCreate reads both. A null
// level or a failed create gives null instead of a scene.
engine::Scene* GameCompleteScene::createScene(ModelLevel* level, bool withReward) {
    if (level == nullptr) return nullptr;
    GameCompleteScene* screen = create();
    if (screen == nullptr) return nullptr;
    screen->withReward = withReward;
    screen->model = new ModelLevel(level);
    screen->onCreate();
    return wrapInScene(screen);
}

// The copy belongs to the screen, so a pointer from getModel is good only while the screen lives.
GameCompleteScene::~GameCompleteScene() { delete model; }

int GameCompleteScene::starsCountForCells(int cells) { return starsRowFor(cells).stars; }
float GameCompleteScene::starsRowScaleForCells(int cells) { return starsRowFor(cells).scale; }

// drawPicture needs whitePaper, and drawName needs the pictureBox that drawPicture fills in, so
// these calls can't be swapped. Completion progress and experience are credited here straight
// away, while the stars are paid one by one as they land.
void GameCompleteScene::onCreate() {
    DummyScene::onCreate();
    drawGraphicsBackground();
    whitePaper = drawGraphicsGameplayWhitePaper();

    closeButton = ToolbarButton::create("tools/tool-close.png", [] {
        SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeKeep, "", 0);
    });
    if (closeButton != nullptr) closeButton->setVisible(!withReward);
    ToolbarButton::placeAlone(this, closeButton, 1);

    drawPicture();
    drawColors();
    drawName();

    if (!withReward) {
        drawResults_stateDrawStars();
        return;
    }
    runAfter(kFirstStarsDelay, [](GameCompleteScene* screen) { screen->drawResults_stateDrawStars(); });
    doGameCenterRewards();
    ExperienceManager::manager()->incExperienceForLevelComplete(model);
    SoundsManager::manager()->playLevelComplete();
}

void GameCompleteScene::onEnter() {
    DummyScene::onEnter();
    drawToolbarShopMenu(true, true, true);
    SoundsManager::manager()->playShortClick();
    logAppView("GameComplete:Level" + std::to_string(model != nullptr ? model->getLevelIndex() : 0));
}

void GameCompleteScene::drawPicture() {
    if (whitePaper == nullptr || model == nullptr) return;
    // The picture leaves room for the colours above and the stars below.
    const float paperHeight = whitePaper->getContentSize().height / std::max(Dim::getFixedScale(), 0.0001f);
    const float rows = static_cast<float>(std::max(0, model->getHeight()) + 3);
    // In unscaled units, the paper height less 144 and 88 is shared among the board's rows plus
    // three. A paper 600 high with 15 rows gives 368 / 18, about 20.4, floored to 20; 5 rows would
    // give 46 and are held to 25. A very small paper can give zero or less, which the draw call
    // raises to 1.
    const float cell = std::min(kMaxPictureCell, std::floor((paperHeight - 144.0f - 88.0f) / rows));
    PuzzlePreviewNode* picture = PuzzlePreviewNode::create();
    if (picture == nullptr) return;
    picture->drawForModelLevel(model, static_cast<float>(static_cast<int>(std::max(1.0f, cell))), true);
    const engine::Size paper = whitePaper->getContentSize();
    const engine::Vec2 centre(paper.width / 2, paper.height / 2 + Dim::F(28));
    picture->setPosition(centre);
    whitePaper->addChild(picture);
    const engine::Size frame = picture->getContentSize();
    // Shares the picture's centre and size; drawName measures the free room below and beside the
    // picture from it.
    pictureBox = engine::Rect(centre.x - std::trunc(frame.width / 2), centre.y - std::trunc(frame.height / 2),
                              frame.width, frame.height);
}

void GameCompleteScene::drawColors() {
    if (model == nullptr) return;
    std::vector<engine::Node*> dots;
    const std::vector<kDrawToolType> colours = model->getColorsList();
    // Decided once for the whole palette, so the dots either all ask for a glyph or none does.
    const bool glyphs = ColourGlyphSprite::isShownFor(colours);
    for (kDrawToolType color : colours) {
        if (NodedSprite* dot = ToolbarButton::createStill("tools/tool-point" + std::to_string(color) + "-on.png")) {
            if (glyphs) ColourGlyphSprite::addToColourButton(dot, color);
            dots.push_back(dot);
        }
    }
    engine::Node* row = ToolbarButton::makeRow(this, dots, 1.0f, 0);
    row->setScale(0.85f);
    setNodeAligmentToScreen(row, 2, engine::Vec2(0, 0));
}

// Lays out the big stars and, in a ceremony, gives each its own sequence. Star i waits 0.2 * i,
// grows for 1 second, then waits 0.2 * i + 1, so it takes off 2 + 0.4 * i seconds after the row is
// drawn: star 0 at 2.0, star 4 at 3.6.
void GameCompleteScene::drawResults_stateDrawStars() {
    const int cells = cellsOf(model);
    const int count = starsCountForCells(cells);
    std::vector<engine::Node*> stars;
    for (int i = 0; i < count; ++i) {
        NodedSprite* star = ToolbarButton::createStill("tools/tool-star.png");
        if (star == nullptr) continue;
        resultStars.push_back(star);
        stars.push_back(star);
        if (!withReward) continue;
        engine::Sprite* image = star->getSprite();
        image->setScale(kTiny);
        engine::WeakRef<GameCompleteScene> self(this);
        engine::WeakRef<NodedSprite> weakStar(star);
        const float stagger = kStarStagger * static_cast<float>(i);
        image->runAction(engine::Sequence::create(
            engine::DelayTime::create(stagger),
            engine::EaseElasticOut::create(engine::ScaleTo::create(kStarGrowTime, 1.0f), kStarElasticPeriod),
            engine::DelayTime::create(stagger + 1.0f), engine::CallFunc::create([self, weakStar, i, count] {
                GameCompleteScene* screen = self.get();
                NodedSprite* flying = weakStar.get();
                if (screen == nullptr || flying == nullptr) return;
                SoundsManager::manager()->playClickOnTool();
                screen->drawResults_stateDrawStars_doFlyStar(i, count, flying);
            }),
            engine::ScaleTo::create(kStarShrinkTime, kTiny)));
    }
    increaseAchievements(kFirstStarsEntry, kStarsTotals, std::size(kStarsTotals), count);

    const float scale = starsRowScaleForCells(cells);
    resultStarsNode = ToolbarButton::makeRow(this, stars, 2.0f, 0);
    resultStarsNode->setScale(scale);
    setNodeAligmentToScreen(resultStarsNode, 8, engine::Vec2(0, 0));

    // No star takes off here to bring the buttons in, so they are drawn right away, which also
    // hides the row just made.
    if (!withReward) drawResults_stateDrawNaviTools();
}

// Runs when big star `index` takes off. Payment is scheduled outside the loop, so it comes even if
// no flying sprite could be had. The last star, index 4 of 5, also schedules the buttons.
void GameCompleteScene::drawResults_stateDrawStars_doFlyStar(int index, int count, NodedSprite* star) {
    const engine::Vec2 from = StageExt::convertToWorldSpace(this, star, Dim::getSpriteCenter(star));
    for (int n = 0; n < starsPerFlight; ++n) {
        engine::Sprite* flying = HelperUI::getFlyObjectInstance();
        if (flying == nullptr) break;
        addChild(flying, kFlyingStarZ);
        engine::WeakRef<GameCompleteScene> self(this);
        StageExt::flyAnimateObject(flying, from, starsTarget(), kFlightTime, [self] {
            if (GameCompleteScene* screen = self.get()) {
                if (screen->closeButton != nullptr) screen->closeButton->setVisible(true);
            }
        });
    }
    runAfter(kPaidAfterFlight, [](GameCompleteScene* screen) { screen->incUserStarsCount(); });
    if (index == 0) SoundsManager::manager()->playExperienceLong();
    if (index == count - 1) {
        runAfter(kPaidAfterFlight, [](GameCompleteScene* screen) { screen->drawResults_stateDrawNaviTools(); });
    }
}

// Runs once per big star, so five stars add 5 * starsPerFlight in all. The toolbar is redrawn
// after the increase so that it can show the new count.
void GameCompleteScene::incUserStarsCount() {
    UserVarsManager::manager()->incHintsCount(starsPerFlight);
    SoundsManager::manager()->playShortClick();
    drawToolbarShopMenuByLastState();
}

void GameCompleteScene::drawResults_stateDrawNaviTools() {
    if (naviToolsNode != nullptr) return;
    NodedSprite* rate = ToolbarButton::create("tools/tool-like.png", [] {
        morvane::Application::shared()->openMarketApplicationPage(AppConfig::getMarketApplicationId());
    });
    engine::WeakRef<GameCompleteScene> self(this);
    shareButton = NodedSprite::create("tools/tool-fb.png", true);
    if (shareButton != nullptr) {
        shareButton->getSprite()->setScale(kShareButtonScale);
        // Hidden rather than left out when sharing isn't available: the button still goes into the
        // row, between two empty spacers.
        shareButton->setVisible(SimpleShareGateway::gateway()->isAvailable());
        shareButton->clickCallback = [self] {
            if (GameCompleteScene* screen = self.get()) screen->clickOnShareResult();
        };
    }
    NodedSprite* reset = NodedSprite::create("tools/tool-reset.png", true);
    if (reset != nullptr) {
        reset->clickCallback = [self] {
            if (GameCompleteScene* screen = self.get()) screen->clickOnReset();
        };
    }
    const engine::Vec2 under(0.5f, -0.2f * 1.2f);
    ToolbarButton::addCaption(rate, Localize::I()->msg(Localize::kMsgRateGame), Dim::FS(18), kCaptionColor, under);
    // Lower than the neighbours' captions, -0.4 against -0.24, to clear the larger icon.
    ToolbarButton::addCaption(shareButton, Localize::I()->msg(Localize::kMsgShareResult), Dim::FS(18), kCaptionColor,
                              engine::Vec2(0.5f, -0.4f));
    ToolbarButton::addCaption(reset, Localize::I()->msg(Localize::kMsgResetAndPlayAgain), Dim::FS(18), kCaptionColor,
                              under);

    naviItems.clear();
    for (NodedSprite* item : {rate, ToolbarButton::createStill("tools/tool-empty.png"), shareButton,
                              ToolbarButton::createStill("tools/tool-empty.png"), reset}) {
        if (item != nullptr) naviItems.push_back(item);
    }
    naviToolsNode = ToolbarButton::makeRow(this, std::vector<engine::Node*>(naviItems.begin(), naviItems.end()), 2.0f,
                                           kNaviZ);
    setNodeAligmentToScreen(naviToolsNode, 8, engine::Vec2(0, 0));
    // The aligned position is where the slide ends. The row starts mirrored across y = 0: for a
    // place at y 60 it starts at -60 and rises to 60.
    const engine::Vec2 place = naviToolsNode->getPosition();
    naviToolsNode->setPosition(engine::Vec2(place.x, -place.y));
    naviToolsNode->runAction(engine::MoveTo::create(kNaviSlideTime, place));

    // The stars stay ready for the picture that sharing takes.
    if (resultStarsNode != nullptr) resultStarsNode->setVisible(false);
    // The ceremony shrank these sprites to kTiny, which would leave the row empty in a shared
    // picture. Their shrinking has to be over by now, or it would overwrite this scale: it takes
    // 0.33 seconds, and the buttons come 2 seconds after the last take-off.
    for (NodedSprite* star : resultStars) star->getSprite()->setScale(1.0f);
}

// The stars have to replace the buttons before clickOnShare, so that the picture shows the result
// and not the menu.
void GameCompleteScene::clickOnShareResult() {
    if (naviToolsNode != nullptr) naviToolsNode->setVisible(false);
    if (resultStarsNode != nullptr) resultStarsNode->setVisible(true);
    clickOnShare();
    AnalyticsManager::logShareFB("complete");
    SoundsManager::manager()->playClickOnTool();
    // The capture is taken in the next frame, long before the buttons return.
    runAfter(kShareRestoreDelay, [](GameCompleteScene* screen) {
        if (screen->naviToolsNode != nullptr) screen->naviToolsNode->setVisible(true);
        if (screen->resultStarsNode != nullptr) screen->resultStarsNode->setVisible(false);
    });
}

// The leaderboard gets the running total, the achievements only a step of 1. A negative stored
// count is taken as 0, so the next total is 1.
void GameCompleteScene::doGameCenterRewards() {
    if (!withReward || model == nullptr) return;
    morvane::Drive* drive = morvane::Drive::shared();
    const int total = std::max(0, drive->getInt(kKeyTotalLevels, 0)) + 1;
    drive->setInt(kKeyTotalLevels, total);
    GameCenterGateway::gateway()->setLeaderboardScores(GameCenterConfig::I()->get(kEntryCompletionsBoard), total);
    increaseAchievements(kFirstCompletionEntry, kCompletionTotals, std::size(kCompletionTotals), 1);
    const int cells = cellsOf(model);
    // Boards match by exact cell count, not by range: 15 by 15 is 225 and moves entries 19 to 22,
    // while 15 by 14, 210 cells, moves none.
    for (const SizeGroup& group : kSizeGroups) {
        if (group.cells == cells) increaseAchievements(group.firstEntry, kSizeTotals, std::size(kSizeTotals), 1);
    }
}

void GameCompleteScene::clickOnReset() {
    engine::WeakRef<GameCompleteScene> self(this);
    ResetPuzzleDialog::show([self](engine::MenuItem* button) {
        if (GameCompleteScene* screen = self.get()) screen->clickOnResetDialogButton(button);
    });
}

void GameCompleteScene::clickOnResetDialogButton(engine::MenuItem* button) { ResetPuzzleDialog::answer(button, model); }

engine::Vec2 GameCompleteScene::starsTarget() const { return starsCounterPosition; }

// Runs `step` once, as an action of the screen. The action keeps its own copy of `step`, since the
// reference may end with this call. Steps should use the screen they are handed instead of
// capturing `this`.
void GameCompleteScene::runAfter(float seconds, const std::function<void(GameCompleteScene*)>& step) {
    engine::WeakRef<GameCompleteScene> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([self, step] {
                                           if (GameCompleteScene* screen = self.get()) step(screen);
                                       })));
}
