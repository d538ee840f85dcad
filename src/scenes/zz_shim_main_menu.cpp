// SHIM-BEGIN local only, never landed
#include "managers/scene_manager.h"
#include "engine/scene/scene.h"
#include "scenes/dummy_scene.h"
namespace {
// Calls the drawing methods inherited from DummyScene one after another, so that their results
// share one screen.
class ShimMenu : public DummyScene {
public:
    static engine::Scene* createScene() {
        auto* s = new ShimMenu();
        if (!engine::autoreleasedOrNull(s, s->init())) return nullptr;
        // Comes before the drawing calls, the same order as in ShopScene::onCreate().
        s->onCreate();
        s->drawGraphicsBackground();
        s->drawGraphicsTitles("Shim", "");
        s->drawToolbarOptionsMenu();
        s->drawToolbarShopMenu(true, true, true);
        s->drawGraphicsProfileMenu(true);
        s->drawRwVideoButtonNearProfile();
        s->drawGraphicsGameCenterButtons();
        return wrapInScene(s);
    }
};
}
void SceneManager::runSceneMainMenu() { resetSelectorPathStack(); runSceneTopLevel(ShimMenu::createScene()); }
// The arrows of WikiPage end here, so with this definition they open no page.
void SceneManager::runSceneWiki(int) {}
// SHIM-END
