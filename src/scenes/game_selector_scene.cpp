/*
 * Shows one page of a catalogue list, packs or puzzles, and moves the player on by asking
 * SceneManager for another screen. The drawing happens in onEnter, which clears what the last
 * entry left, draws the background and the close button, and then lays out the list from the cache
 * or asks the server for it. An accepted answer is drawn by the same drawGraphics that serves a
 * cached list. Nodes added through drawPageNodes are recorded in pageNodes, the list clearPage
 * works from, so page content has to be added that way to be removed at the next entry. Turning a
 * page replaces the screen, opening a pack pushes one and closing pops it.
 */
#include "scenes/game_selector_scene.h"

#include <algorithm>
#include <memory>

#include "app/dim.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item_sprite.h"
#include "engine/nodes/sprite.h"
#include "helpers/stage_ext.h"
#include "lib/popup_layer.h"
#include "managers/catalogue_parser.h"
#include "managers/localize.h"
#include "managers/options_manager.h"
#include "managers/puzzle_cache_manager.h"
#include "managers/scene_manager.h"
#include "managers/sounds_manager.h"
#include "models/model_game_selector_cfg.h"
#include "models/model_level.h"
#include "nodes/selector_game_item_pack.h"
#include "nodes/selector_game_item_puzzle.h"
#include "scenes/game_selector_tags.h"

namespace {

constexpr const char* kDialogTitleFont = "fonts/Sevenet 7 Cyr.ttf";
// The two rows of a page together never take more than this share of the
// workarea's height.
constexpr float kRowsHeightShare = 0.6f;

}  // namespace

GameSelectorScene* GameSelectorScene::create() {
    auto* screen = new GameSelectorScene();
    return engine::autoreleasedOrNull(screen, screen->init());
}

engine::Scene* GameSelectorScene::createScene(const std::string& path, int page) {
    GameSelectorScene* screen = create();
    if (screen == nullptr) return nullptr;
    // The path and page must be in place before the scene is entered, since onEnter looks the list
    // up by path and the layout counts from page.
    screen->initWithPath(path, page);
    screen->onCreate();
    return wrapInScene(screen);
}

bool GameSelectorScene::init() {
    if (!DummyScene::init()) return false;
    cfg.reset();
    items.clear();
    pagesCount = 0;
    // This value holds only until drawGraphics knows the type of the list and sets 6 for packs or
    // 8 for puzzles.
    itemsPerPage = 10;
    closeMenu = nullptr;
    return true;
}

void GameSelectorScene::initWithPath(const std::string& listPath, int listPage) {
    path = listPath;
    page = listPage;
}

void GameSelectorScene::onCreate() {
    DummyScene::onCreate();
    drawRwVideoButtonNearProfile();
}

// Finds the new nodes by comparing the screen's children before and after the call: with 5
// children before and 8 after, the 3 new ones are recorded. Only direct children count; deeper
// nodes go with their parents.
void GameSelectorScene::drawPageNodes(const std::function<void()>& draw) {
    const std::vector<engine::Node*> before(getChildren().begin(), getChildren().end());
    draw();
    for (engine::Node* child : getChildren()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) pageNodes.push_back(child);
    }
}

void GameSelectorScene::clearPage() {
    hideLoader();
    // Retained until removed: the toolbars' own redraws may have let go of
    // nodes of theirs, never of these.
    for (engine::Node* node : pageNodes) removeChild(node, true);
    pageNodes.clear();
    // The close menu is one of the page nodes just removed, so the pointer must not outlive them.
    closeMenu = nullptr;
}

void GameSelectorScene::onEnter() {
    DummyScene::onEnter();
    // What the last entry drew goes; the toolbars redraw themselves.
    clearPage();
    // The close button is drawn before the list is looked up, so the player can leave while it is
    // still loading.
    drawPageNodes([this] {
        drawGraphicsBackground();
        closeMenu = addPageMenu("tools/tool-close.png", &GameSelectorScene::clickOnClose, 1, kTagSelectorClose);
    });
    drawToolbarShopMenu(true, false, true);
    drawGraphicsProfileMenu(false);

    if (PuzzleCacheManager::manager()->isDataExists(path)) {
        drawPageNodes([this] { drawGraphics(); });
        return;
    }
    // The loader is not recorded as a page node; clearPage and the server callback take it down
    // through hideLoader.
    showLoader();
    // Back from a screen pushed over a list still loading: the answer is on its way.
    if (serverSideDataRequest) return;
    // The answer can come after the player has left. The weak reference then gives null and the
    // answer is dropped.
    engine::WeakRef<GameSelectorScene> self(this);
    serverSideData_getDbData(
        [self](kServerSideDataResponseState state, const engine::JsonDocument* json) {
            if (GameSelectorScene* screen = self.get()) screen->serverSideData_callback(state, json);
        },
        path);
    logAppView("GameSelector:" + path);
}

// What an accepted answer draws is recorded as page nodes, so an entry that follows replaces it
// instead of drawing over it.
void GameSelectorScene::serverSideData_callback(kServerSideDataResponseState state, const engine::JsonDocument* json) {
    hideLoader();
    if (serverSideData_parseData(state, json)) {
        drawPageNodes([this] { drawGraphics(); });
    } else {
        drawGraphicsConnectionError();
    }
}

bool GameSelectorScene::serverSideData_parseData(kServerSideDataResponseState state, const engine::JsonDocument* json) {
    return parseCatalogueDocument(state, json, path);
}

void GameSelectorScene::drawGraphics() {
    PuzzleCacheManager* cache = PuzzleCacheManager::manager();
    cfg = cache->getDataCfg(path);
    items = cache->getDataListItems(path);
    // Without a configuration the type of the list is unknown, so the page keeps just its
    // background, close button and toolbars.
    if (cfg == nullptr) return;
    const int count = static_cast<int>(items.size());
    if (cfg->getType() == kGameSelectorTypePacks) {
        itemsPerPage = kPacksPerPage;
        // Division rounded up: 12 packs give 17 / 6 = 2 pages, 13 give 18 / 6 = 3, and an empty
        // list gives 5 / 6 = 0. It must be set before the list is drawn, because the titles and
        // the arrows read it.
        pagesCount = (count + kPacksPerPage - 1) / kPacksPerPage;
        drawGraphicsPacksList();
    } else {
        itemsPerPage = kPuzzlesPerPage;
        pagesCount = (count + kPuzzlesPerPage - 1) / kPuzzlesPerPage;
        drawGraphicsPuzzlesList();
    }
}

void GameSelectorScene::drawGraphicsTitles() {
    if (cfg == nullptr) return;
    const int lang = OptionsManager::manager()->getLang();
    std::string subtitle = cfg->getSubtitleByLang(lang);
    // The list's own subtitle wins; the page count fills in only when there is none and the list
    // has several pages. Pages count from 0, so page 1 of 3 reads "2 / 3".
    if (subtitle.empty() && pagesCount > 1) {
        subtitle = std::to_string(page + 1) + " / " + std::to_string(pagesCount);
    }
    DummyScene::drawGraphicsTitles(cfg->getTitleByLang(lang), subtitle);
}

void GameSelectorScene::drawGraphicsPacksList() {
    drawGraphicsList<SelectorGameItemPack>(&GameSelectorScene::clickOnPackItem, false);
}

void GameSelectorScene::drawGraphicsPuzzlesList() {
    drawGraphicsList<SelectorGameItemPuzzle>(&GameSelectorScene::clickOnPuzzleItem, true);
}

// Lays out either kind of list in two rows of half a page each, 3 packs or 4 puzzles. On page 1 of
// a puzzles list, first is 8, so entries 8 to 11 go to the upper row and 12 to 15 to the lower.
// The item class and the click method are the caller's choice; the rest is shared.
template <class ItemClass>
void GameSelectorScene::drawGraphicsList(void (GameSelectorScene::*click)(engine::MenuItem*),
                                         bool fillWithPlaceholders) {
    drawGraphicsTitles();
    const int perPage = itemsPerPage;
    const int perRow = perPage / 2;
    const int first = page * perPage;

    std::vector<engine::MenuItem*> rows[2];
    float scale = 0.0f;
    float rowHeight = 0.0f;
    // The first item made fixes one scale for the page; items never grow.
    const auto place = [&](engine::MenuItem* item, int row) {
        // An item that could not be made leaves no gap: the next one in its row takes its place
        // and its tag.
        if (item == nullptr) return;
        if (scale <= 0.0f) {
            const float height = item->getContentSize().height;
            // In a workarea 600 high, an item 300 high gets 0.6 * 600 / 600 = 0.6, so each row is
            // 180 and both together 360. An item 100 high would get 1.8 and is held at 1.
            scale = height > 0 ? kRowsHeightShare * Dim::getWorkareaSize().height / (2 * height) : 1.0f;
            if (scale >= 1.0f) scale = 1.0f;
            rowHeight = scale * height;
        }
        item->setScale(scale);
        // The tag is worked out before the push, while the row's size is still this item's index:
        // the third puzzle of the lower row gets 460010 + 4 + 2 = 460016.
        item->setTag(kTagSelectorFirstItem + row * perRow + static_cast<int>(rows[row].size()));
        rows[row].push_back(item);
    };

    engine::WeakRef<GameSelectorScene> self(this);
    const engine::MenuCallback callback = [self, click](engine::MenuItem* sender) {
        if (GameSelectorScene* screen = self.get()) (screen->*click)(sender);
    };
    for (int i = first; i < static_cast<int>(items.size()) && i < first + perPage; ++i) {
        place(ItemClass::create(items[static_cast<size_t>(i)], callback), i < first + perRow ? 0 : 1);
    }
    if (fillWithPlaceholders) {
        for (int row = 0; row < 2; ++row) {
            // A page with 5 puzzles has rows of 4 and 1, so the lower row gets 3 placeholders.
            // They carry no entry and no callback.
            while (static_cast<int>(rows[row].size()) < perRow) {
                const size_t before = rows[row].size();
                place(ItemClass::create(nullptr, nullptr), row);
                // If a placeholder cannot be made, the row does not grow and the loop would never
                // end without this break.
                if (rows[row].size() == before) break;
            }
        }
    }

    engine::Menu* menus[2] = {nullptr, nullptr};
    for (int row = 0; row < 2; ++row) {
        // A packs page with 3 packs or fewer has no lower row.
        if (rows[row].empty()) continue;
        menus[row] = engine::Menu::createWithArray(rows[row]);
        if (menus[row] == nullptr) continue;
        menus[row]->setTag(row == 0 ? kTagSelectorFirstRow : kTagSelectorSecondRow);
        menus[row]->alignItemsHorizontallyWithPadding(0);
        addChild(menus[row]);
        setNodeAligmentToScreen(menus[row], 5, Dim::P(0, -8));
    }
    // Both menus were aligned to the same spot, so with rows 180 high one moves by +90 and the
    // other by -90. A row on its own stays where it was aligned.
    if (menus[0] != nullptr && menus[1] != nullptr) {
        // The two rows touch, centred together.
        menus[0]->setPosition(menus[0]->getPosition() + engine::Vec2(0, rowHeight / 2));
        menus[1]->setPosition(menus[1]->getPosition() - engine::Vec2(0, rowHeight / 2));
    }
    showPageNavigation();
}

// Makes a menu with a single button whose click calls the given method, as long as the screen
// still exists. Returns null, with nothing added to the screen, when the item or the menu cannot
// be made.
engine::Menu* GameSelectorScene::addPageMenu(const std::string& image, void (GameSelectorScene::*click)(),
                                             int alignment, int tag) {
    engine::Sprite* picture = StageExt::createSpriteSafely(image, false);
    engine::WeakRef<GameSelectorScene> self(this);
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(picture, [self, click](engine::MenuItem*) {
        if (GameSelectorScene* screen = self.get()) (screen->*click)();
    });
    engine::Menu* menu = engine::Menu::create(item);
    if (item == nullptr || menu == nullptr) return nullptr;
    menu->setTag(tag);
    menu->setContentSize(item->getContentSize());
    menu->alignItemsHorizontallyWithPadding(0);
    addChild(menu);
    setNodeAligmentToScreen(menu, alignment, engine::Vec2(0, 0));
    return menu;
}

// With 3 pages, page 0 gets just the right arrow, page 1 both and page 2 just the left one. The
// arrows are the guard for the page range, since the click handlers do not check it.
void GameSelectorScene::showPageNavigation() {
    if (itemsPerPage == 0) return;
    if (page >= 1) addPageMenu("tools/tool-arrow-left.png", &GameSelectorScene::clickOnPrevPage, 7, kTagSelectorPrevPage);
    if (page < pagesCount - 1) {
        addPageMenu("tools/tool-arrow-right.png", &GameSelectorScene::clickOnNextPage, 9, kTagSelectorNextPage);
    }
}

void GameSelectorScene::drawGraphicsConnectionError() {
    morvane::PopupLayer* dialog = morvane::PopupLayer::create();
    if (dialog == nullptr) return;
    dialog->setDialogBackgroundSprite("dialog-back.png");
    dialog->setTitleParams(Localize::I()->msg(Localize::kMsgOoops), kDialogTitleFont, Dim::FS(64),
                           engine::Color3B(255, 255, 255), Dim::P(0, 36));
    dialog->setTitleShadow(true, engine::Color3B(0, 0, 0), 128, Dim::P(5, -5));
    dialog->setMessage(Localize::I()->msg(Localize::kMsgServerFailed));
    dialog->setMessageFontSize(Dim::FS(24));
    engine::WeakRef<GameSelectorScene> self(this);
    dialog->setOnClickCallback([self](engine::MenuItem* sender) {
        if (GameSelectorScene* screen = self.get()) screen->clickOnRefreshDialogButton(sender);
    });
    dialog->addButton(kRefreshButtonTag, "tools/tool-close.png", "", "");
    dialog->setButtonsOffset(Dim::P(0, -4));
    dialog->popup();
    SoundsManager::manager()->playShowDialog();
}

void GameSelectorScene::clickOnPackItem(engine::MenuItem* sender) {
    SoundsManager::manager()->playClickOnMenuItem();
    // The cast and the null test let a sender of another class, or an item without an entry, end
    // here with no more than the click sound.
    auto* pack = dynamic_cast<SelectorGameItemPack*>(sender);
    if (pack == nullptr || pack->getPackItem() == nullptr) return;
    // The pack's list opens at its first page on top of this one, so closing it enters this screen
    // again and rebuilds the page.
    SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypePush, pack->getPackItem()->getPath(), 0);
}

void GameSelectorScene::clickOnPuzzleItem(engine::MenuItem* sender) {
    SoundsManager::manager()->playClickOnMenuItem();
    auto* puzzle = dynamic_cast<SelectorGameItemPuzzle*>(sender);
    // This also covers the placeholders, which were made without an entry.
    if (puzzle == nullptr || puzzle->getPuzzleItem() == nullptr) return;
    auto level = std::make_unique<ModelLevel>();
    if (!level->initWithGameSelectorItem(puzzle->getPuzzleItem())) return;
    // Remembered only after the model has loaded, so an entry that cannot be opened does not
    // become the last used one.
    PuzzleCacheManager::manager()->saveLastUsedGameSelectorItem(puzzle->getPuzzleItem().get());
    // The board keeps its own copy of the model.
    SceneManager::manager()->runSceneGameplay(level.get());
}

void GameSelectorScene::clickOnPrevPage() {
    SoundsManager::manager()->playClickOnTool();
    // Replacing keeps the stack of screens at the same depth, so one close leaves the list however
    // many pages were turned.
    SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeReplace, path, page - 1);
}

void GameSelectorScene::clickOnNextPage() {
    SoundsManager::manager()->playClickOnTool();
    SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeReplace, path, page + 1);
}

void GameSelectorScene::clickOnClose() {
    SoundsManager::manager()->playClickOnTool();
    SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypePop, "", 0);
}

// The button of the connection error dialog leaves the list and does not ask the server again from
// here. Opening the list anew makes a screen that sends its own request if the cache still lacks
// the data.
void GameSelectorScene::clickOnRefreshDialogButton(engine::MenuItem*) { clickOnClose(); }

bool GameSelectorScene::onKeyBack() {
    clickOnClose();
    return true;
}
