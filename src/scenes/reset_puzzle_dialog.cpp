/*
 * Puts up the yes or no question and, as a separate step, carries out the answer. show hands the
 * pressed button to the caller's callback and keeps nothing, so the caller has to bring both that
 * button and the level to answer.
 */
#include "scenes/reset_puzzle_dialog.h"

#include "app/dim.h"
#include "engine/nodes/menu_item.h"
#include "lib/popup_layer.h"
#include "managers/localize.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "models/model_level.h"

namespace {
const char* const kTitleFont = "fonts/Sevenet 7 Cyr.ttf";
}

void ResetPuzzleDialog::show(const std::function<void(engine::MenuItem*)>& onClick) {
    morvane::PopupLayer* dialog = morvane::PopupLayer::create();
    if (dialog == nullptr) return;
    dialog->setDialogBackgroundSprite("dialog-back.png");
    dialog->setTitleParams(Localize::I()->msg(Localize::kMsgResetTitle), kTitleFont, Dim::FS(64),
                           engine::Color3B(255, 255, 255), Dim::P(0, 36));
    dialog->setTitleShadow(true, engine::Color3B(0, 0, 0), 128, Dim::P(5, -5));
    dialog->setMessageFontSize(Dim::FS(24));
    dialog->setMessage(Localize::I()->msg(Localize::kMsgResetQuestion));
    // Plain pixels on purpose: the gap was tuned on the small screens.
    dialog->setButtonsPadding(50);
    dialog->setOnClickCallback(onClick);
    dialog->addButton(kTagYes, "tools/tool-yes.png", "", "");
    dialog->addButton(kTagNo, "tools/tool-no.png", "", "");
    // The back key says no: the progress stays.
    dialog->setCancelButtonTag(kTagNo);
    dialog->setButtonsOffset(Dim::P(0, -4));
    dialog->popup();
    SoundsManager::manager()->playShowDialog();
}

// The tag alone decides, and a null button counts as no.
bool ResetPuzzleDialog::isYes(const engine::MenuItem* button) { return button != nullptr && button->getTag() == kTagYes; }

void ResetPuzzleDialog::answer(const engine::MenuItem* button, ModelLevel* level) {
    SoundsManager::manager()->playClickOnTool();
    // A no, or a missing level, ends here with the click already played and the progress
    // untouched.
    if (!isYes(button) || level == nullptr) return;
    level->resetUserData();
    // Saved before the board opens, so the old progress is replaced even if the player leaves the
    // new board at once.
    level->saveUserData();
    SceneManager::manager()->runSceneGameplay(level);
}
