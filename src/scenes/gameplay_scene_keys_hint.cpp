// Hints from the keyboard: H takes the hint group and then steps through its
// sizes; in the group the preview follows the cursor, as a finger would
// carry it, and Space pays for it as the apply button does. A hint is never
// paid for on cells the player has not seen previewed: where none stands at
// the cursor, Space shows it first.

#include "managers/user_vars_manager.h"
#include "scenes/gameplay_scene.h"

namespace {

kHintToolType nextHintSize(kHintToolType size) {
    switch (size) {
        case kHintToolSize1: return kHintToolSize2;
        case kHintToolSize2: return kHintToolSize3;
        default: return kHintToolSize1;
    }
}

}  // namespace

bool GameplayScene::hintIsPaidFor() const {
    return UserVarsManager::manager()->getHintsCount() >= static_cast<int>(getHintApplyPointsByHintSize().size());
}

void GameplayScene::hintKey() {
    endKeyStroke();
    showCursor();
    if (toolsGroup != kToolsGroupHint) {
        clickOnToolsGroup(kToolsGroupHint);
    } else {
        clickOnHintTool(nextHintSize(hintSize));
    }
    placeKeyHint();
}

void GameplayScene::hintAtCursor() {
    endKeyStroke();
    showCursor();
    if (hintShown && hintPoint == keyCursor) {
        applyHintHelper();
        return;
    }
    placeKeyHint();
    hintHelper_userDidClickPointAtField();
}

void GameplayScene::placeKeyHint() {
    const bool wasShown = hintShown;
    const bool wasPaidFor = hintIsPaidFor();
    drawHintHelperAtPoint(keyCursor, false);
    // The apply button wakes with the first preview and dims when the stars
    // stop paying for it; rebuilt on every step it would grow in again each time.
    if (!wasShown || wasPaidFor != hintIsPaidFor()) drawMenuSecondaryTools();
}
