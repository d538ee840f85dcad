/*
 * Finds a puzzle by pack name and index, builds a model from its catalogue entry and switches to
 * the gameplay scene. A pack already in the catalogue cache is used directly. Otherwise it is
 * loaded through a DummyScene found in the running scene, and the parser's callback result decides
 * whether to go on. The cache has to be filled before the search, because the entries are read
 * from there.
 */
#include "platform/desktop/puzzle_opener.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "managers/catalogue_parser.h"
#include "managers/puzzle_cache_manager.h"
#include "managers/scene_manager.h"
#include "models/model_level.h"
#include "scenes/dummy_scene.h"

namespace desktop {

bool openPuzzleFromPack(const std::string& list, int32_t idx) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    DummyScene* screen = nullptr;
    if (running != nullptr) {
        for (engine::Node* child : running->getChildren()) {
            // Only direct children of the scene are examined. The assignment happens on each pass,
            // so screen is null again when the last child does not match.
            if ((screen = dynamic_cast<DummyScene*>(child)) != nullptr) break;
        }
    }
    auto* cache = PuzzleCacheManager::manager();
    if (!cache->isDataExists(list)) {
        // The same lookup as a list request: only plain names among the asset files.
        bool parsed = false;
        // The callback sets parsed, which is read right after this call. Both results are needed:
        // the document has to be found and also accepted by the parser.
        const bool found = screen != nullptr &&
                           screen->serverSideData_tryCacheData(
                               [&](kServerSideDataResponseState state, const engine::JsonDocument* json) {
                                   parsed = parseCatalogueDocument(state, json, list);
                               },
                               list);
        if (!found || !parsed) {
            engine::logTagged("host", "no offline pack '" + list + "' to open a puzzle from");
            return false;
        }
    }
    for (const auto& item : cache->getDataListItems(list)) {
        if (item == nullptr || item->getIdx() != idx) continue;
        ModelLevel level;
        if (!level.initWithGameSelectorItem(item)) return false;
        // The chosen entry is recorded before the scene is started, so it is already in place when
        // gameplay begins.
        cache->saveLastUsedGameSelectorItem(item.get());
        // The scene keeps its own copy of the model.
        SceneManager::manager()->runSceneGameplay(&level);
        return true;
    }
    engine::logTagged("host", "pack '" + list + "' has no puzzle " + std::to_string(idx));
    return false;
}

}  // namespace desktop
