// The pause screen's way back from a mistake. It sits above the middle of the
// centre menu (below it are the video button and the deal banner) and is a
// child of the menu, so a banner that shifts the menu shifts it too.

#include "app/dim.h"
#include "engine/actions/action_instant.h"
#include "engine/actions/action_interval.h"
#include "engine/nodes/label.h"
#include "helpers/helper_label.h"
#include "managers/localize.h"
#include "managers/scene_manager.h"
#include "models/model_level.h"
#include "nodes/noded_sprite.h"
#include "scenes/game_pause_scene.h"
#include "scenes/toolbar_button.h"

namespace {

const engine::Color3B kCaptionColor(64, 64, 64);
// Both offsets count toolbar cell heights from the menu's origin, so with a cell 100 high the
// button's row is at 230 and the notice at -150.
constexpr float kRowsAboveMenu = 2.3f;
constexpr float kNoticeRowsBelow = 1.5f;
constexpr float kNoticeShown = 2.0f;
constexpr float kNoticeFade = 0.5f;

}  // namespace

void GamePauseScene::drawRewindButton() {
    if (centreMenu == nullptr || model == nullptr) return;
    engine::WeakRef<GamePauseScene> self(this);
    // The callback holds a weak reference, so a click that arrives after the screen is gone does
    // nothing.
    rewindButton = ToolbarButton::create("tools/tool-undo.png", [self] {
        if (GamePauseScene* screen = self.get()) screen->clickOnRewind();
    });
    if (rewindButton == nullptr) return;
    rewindButton->setTag(kTagRewindButton);
    const engine::Size cell = Dim::S(ToolbarButton::kCellSide, ToolbarButton::kCellSide);
    const engine::Size own = rewindButton->getContentSize();
    // Half the button's own size comes off both coordinates: with a cell 100 high, an 80 by 80
    // button goes to (-40, 190), which puts its middle on x = 0 if the position names its lower
    // left corner.
    rewindButton->setPosition(engine::Vec2(-own.width / 2, kRowsAboveMenu * cell.height - own.height / 2));
    ToolbarButton::addCaption(rewindButton, Localize::I()->msg(Localize::kMsgRewindToCorrect), Dim::FS(18),
                              kCaptionColor, engine::Vec2(0.5f, -0.2f * 1.2f));
    centreMenu->addChild(rewindButton);
}

void GamePauseScene::clickOnRewind() {
    if (model == nullptr) return;
    switch (model->rewindToLastCorrectState()) {
        // The grid is saved before the pop. The result is not looked at here, because the board
        // below saves again on its own timer and when it is left.
        case RewindToCorrect::Outcome::Found:
            // The board shows the mended grid as soon as it is uncovered.
            model->saveUserData();
            SceneManager::manager()->runScenePopOne();
            return;
        case RewindToCorrect::Outcome::NoMistake:
            showNotice(Localize::I()->msg(Localize::kMsgRewindNoMistake));
            return;
        case RewindToCorrect::Outcome::NoneInHistory:
            showNotice(Localize::I()->msg(Localize::kMsgRewindNoneInHistory));
            return;
    }
}

void GamePauseScene::showNotice(const std::string& text) {
    // One notice shows at a time: repeated clicks replace the text instead of stacking labels. The
    // reference gives null once the earlier label has gone.
    if (engine::Label* shown = notice.get()) shown->removeFromParent();
    engine::Label* label = engine::Label::createWithTTF(text, HelperLabel::kFont, Dim::FS(22), engine::Size::zero(),
                                                        engine::TextHAlignment::Center,
                                                        engine::TextVAlignment::Center);
    if (label == nullptr || centreMenu == nullptr) return;
    // The reference has to be weak, because the sequence below removes the label by itself after
    // 2.0 + 0.5 = 2.5 seconds while the screen may stay open.
    notice = engine::WeakRef<engine::Label>(label);
    label->setTag(kTagNotice);
    label->setTextColor(engine::Color4B(kCaptionColor.r, kCaptionColor.g, kCaptionColor.b, 255));
    const engine::Size cell = Dim::S(ToolbarButton::kCellSide, ToolbarButton::kCellSide);
    label->setPosition(engine::Vec2(0, -kNoticeRowsBelow * cell.height));
    centreMenu->addChild(label);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(kNoticeShown),
                                               engine::FadeTo::create(kNoticeFade, 0), engine::RemoveSelf::create()));
}
