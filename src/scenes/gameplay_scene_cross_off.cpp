// The automatic cross-off of the board's clues.

#include <algorithm>

#include "managers/options_manager.h"
#include "models/model_level.h"
#include "nodes/grid_cond_node.h"
#include "scenes/gameplay_scene.h"

void GameplayScene::updateCondNodesState() {
    // The tutorial teaches crossing off by hand, so it keeps doing so.
    if (isWiki || model == nullptr || !OptionsManager::manager()->isAutoCrossOffEnabled()) return;
    std::vector<int32_t> proven = model->getProvenPlacedCondTags();
    std::sort(proven.begin(), proven.end());
    for (size_t i = 0; i < condNodes.size() && i < condTags.size(); ++i) {
        const int32_t tag = condTags[i];
        const bool off = model->isCondHelperTurnedOff(tag) || std::binary_search(proven.begin(), proven.end(), tag);
        GridCondNode* cond = condNodes[i];
        if (off && cond->getIsEnabled()) cond->disable();
        if (!off && !cond->getIsEnabled()) cond->enable();
    }
}
