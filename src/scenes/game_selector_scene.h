#pragma once

// The screen on which the player walks the catalogue: one list of packs or
// puzzles, a page at a time. Every move between lists and pages builds a new
// screen; the screen holds the list it shows, so a refresh that replaces it
// in the catalogue cache leaves this screen's entries alive.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/dummy_scene.h"

namespace engine {
class Menu;
class MenuItem;
}

class ModelGameSelectorCfg;
class ModelGameSelectorItem;

class GameSelectorScene : public DummyScene {
public:
    static GameSelectorScene* create();
    static engine::Scene* createScene(const std::string& path, int page);
    // A fresh screen of the same state for a new window size.
    engine::Scene* rebuildForScreenChange() override;

    bool init() override;
    void initWithPath(const std::string& path, int page);
    void onCreate() override;
    // Builds the page: at every entry, so it is current after a screen pushed
    // over it closes.
    void onEnter() override;

    void serverSideData_callback(kServerSideDataResponseState state, const engine::JsonDocument* json);
    // Stores the document under this screen's path; false when it was refused.
    bool serverSideData_parseData(kServerSideDataResponseState state, const engine::JsonDocument* json);

    void drawGraphics();
    void drawGraphicsTitles();
    void drawGraphicsPacksList();
    void drawGraphicsPuzzlesList();
    void showPageNavigation();
    void drawGraphicsConnectionError();

    void clickOnPackItem(engine::MenuItem* sender);
    void clickOnPuzzleItem(engine::MenuItem* sender);
    void clickOnPrevPage();
    void clickOnNextPage();
    void clickOnClose();
    void clickOnRefreshDialogButton(engine::MenuItem* sender);
    // The back key closes the list, as its close button does.
    bool onKeyBack() override;

    const std::string& getPath() const { return path; }
    int getPage() const { return page; }
    int getPagesCount() const { return pagesCount; }
    int getItemsPerPage() const { return itemsPerPage; }

    static constexpr int kPacksPerPage = 6;
    static constexpr int kPuzzlesPerPage = 8;
    static constexpr int kRefreshButtonTag = 101;

protected:
    GameSelectorScene() = default;

private:
    // One page of entries: the rows of items, placeholders where a puzzles
    // page has no entry.
    template <class ItemClass>
    void drawGraphicsList(void (GameSelectorScene::*click)(engine::MenuItem*), bool fillWithPlaceholders);
    engine::Menu* addPageMenu(const std::string& image, void (GameSelectorScene::*click)(), int alignment, int tag);
    // Runs `draw` and remembers the children it added as the page's.
    void drawPageNodes(const std::function<void()>& draw);
    // Removes what the last entry drew, so that the next entry starts clean.
    void clearPage();

    std::shared_ptr<ModelGameSelectorCfg> cfg;
    std::vector<std::shared_ptr<ModelGameSelectorItem>> items;
    int32_t pagesCount = 0;
    int32_t itemsPerPage = 10;
    engine::Menu* closeMenu = nullptr;
    std::string path;
    int32_t page = 0;
    // What the page drew (not the toolbars, not the loader); an entry
    // removes it and draws it again.
    std::vector<engine::Node*> pageNodes;
};
