#pragma once

// The base of every screen: the root layer fitted to the workarea, the keypad
// placement of nodes, and the work every screen does while it is shown.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/layer.h"
#include "scenes/server_side_data.h"

namespace engine {
class LayerColor;
class HttpRequest;
struct HttpResponse;
class Menu;
class MenuItem;
class Scene;
class Sprite;
}

class DummyScene : public engine::Layer {
public:
    ~DummyScene() override;
    bool init() override;

    // Sizes the root layer to the workarea and scales it onto the screen.
    virtual void onCreate();

    // The window changed its size (the workarea is new): a fresh scene that
    // shows what this one shows, laid out for the new workarea with nothing
    // the player did lost; null when the screen keeps its nodes and is only
    // fitted onto the new screen (fitToScreen). A screen that is rebuilt
    // must stay inert until it leaves (at the next frame loop).
    virtual engine::Scene* rebuildForScreenChange() { return nullptr; }
    // True when what this screen does ends on a screen below it, which must
    // then stay the same object (and is fitted rather than rebuilt).
    virtual bool holdsScreensBelow() const { return false; }
    // Scales a child of a scene (a screen's root layer, a dialog), laid out
    // for an earlier screen, to fit the screen whole, centred.
    static void fitToScreen(engine::Node* node);
    // The screen (the only child a screen's scene is made with) of `scene`.
    static DummyScene* screenOf(const engine::Scene* scene);

    // Places the node at one of nine workarea positions laid out like a phone
    // keypad (1 top left, 5 centre, 9 bottom right), then adds the offset.
    void setNodeAligmentToScreen(engine::Node* node, int alignment, const engine::Vec2& offset);

    void onEnter() override;
    void onExit() override;
    // The back key does what the screen's close button does, when it has one;
    // screens with another way back override it.
    bool onKeyBack() override;
    // F1 opens how to play over the screen, as its button does; screens that
    // are on their way somewhere (the loader, a video, the tutorial itself)
    // say no.
    virtual bool offersHowToPlay() const { return true; }
    bool onKeyHelp();

    // The screen background, stretched over the whole workarea.
    void drawGraphicsBackground();
    // The white area between the two toolbar columns; added and returned.
    engine::LayerColor* drawGraphicsGameplayWhitePaper();

    // The screen's title and, below it, its subtitle; nothing for an empty title.
    void drawGraphicsTitles(const std::string& title, const std::string& subtitle);

    // A turning icon with "Loading..." at the centre, shown at most once.
    void showLoader();
    void hideLoader();

    // The screen's share of the sync schedule: every shown screen drives it.
    void doSyncManagersLogics(float dt);

    // Reports the view to analytics now and once a minute while the screen stays.
    void logAppView(const std::string& name);
    void logAppViewRepetable();

    // Shares a screenshot with the recommendation text and the store link.
    void clickOnShare();
    void clickOnShare_captureScreenDone(bool succeeded, const std::string& file);

    // The catalogue document of a list path: the local database file when the
    // assets have one, otherwise the game server. True when a document was
    // delivered from a file or a request was sent.
    bool serverSideData_getDbData(const ServerSideDataCallback& callback, const std::string& path);
    // The local-file step: true when the file exists (the callback has run).
    bool serverSideData_tryCacheData(const ServerSideDataCallback& callback, const std::string& path);
    void serverSideData_onHttpRequestCompleted(const engine::HttpResponse& response);
    // The answer of a pending request then reaches nobody.
    void serverSideData_cancelCallback();
    // A list request that has no whole answer after this long fails, so a
    // stalled server ends in the connection-error dialog. Tests shorten it.
    static constexpr double kServerSideDataTimeoutSeconds = 20.0;
    static void serverSideData_setTimeout(double seconds);

    // The shared toolbars. Each screen draws the ones it shows.
    // Options toggle in the bottom-right corner, how-to-play just left of it.
    void drawToolbarOptionsMenu();
    void clickOnHowToPlay();
    void clickOnOptions();
    // The star balance at the top right, with the video and short-time reward
    // items below it when asked for; redrawn as a whole.
    void drawToolbarShopMenu(bool withShop, bool withVideo, bool withTimeReward);
    void drawToolbarShopMenuByLastState();
    void dropToolbarShopMenu();
    // The player's level, name and experience bar at the bottom centre.
    void drawGraphicsProfileMenu(bool animate);
    void clickOnProfile();
    // Long names take the smaller size, counted in bytes.
    static float profileNameFontSize(const std::string& name);
    // The horizontal scale of the cover that hides the unearned part of the bar.
    static float profileCoverScale(int experience, int limit);
    void callbackOnGetProfileImage(engine::Sprite* avatar);
    // The video button right of the profile panel once a video is ready.
    void drawRwVideoButtonNearProfile();
    // Makes the button pop in again the next time it shows up.
    static void resetRwVideoButtonNearProfileVisiblity();
    // Leaderboards and achievements at the bottom left.
    void drawGraphicsGameCenterButtons();

    // Starts a rewarded video over this screen; its stars fly to this
    // screen's counter when it was watched to the end.
    void clickOnWatchVideoAd();
    void rewardedVideoDidComplete(bool success);
    void rewardedVideoDidComplete_execAfterDelay();

    // Flies `count` stars from `from` (world point) to the star counter; each
    // adds one to the balance when it lands and redraws the toolbar.
    void doFlyStarsToCounter(int count, const engine::Vec2& from);

    // A menu of one item, as large as the item, added with the tag and placed
    // at the keypad alignment.
    engine::Menu* addMenuWithItem(engine::MenuItem* item, int tag, int alignment);

    // "tools/tool-close.png" alone in a toolbar cell at the top left; the
    // click runs `onClose`. Returns the holder.
    engine::Node* drawToolbarCloseButton(std::function<void()> onClose);

    engine::Node* getShopToolbar() const { return shopToolbar; }
    engine::Menu* getOptionsMenu() const { return optionsMenu; }
    engine::Menu* getHowToPlayMenu() const { return howToPlayMenu; }
    engine::Menu* getProfileMenu() const { return profileMenu; }
    const engine::Vec2& getStarsCounterPosition() const { return starsCounterPosition; }

    // Tags of the toolbar nodes, so that scripts, dumps and tests find them.
    static constexpr int kTagOptionsMenu = 9001;
    static constexpr int kTagHowToPlayMenu = 9002;
    static constexpr int kTagShopToolbar = 9003;
    static constexpr int kTagShopStarItem = 9004;
    static constexpr int kTagShopVideoItem = 9005;
    static constexpr int kTagShopTimeRewardItem = 9006;
    static constexpr int kTagProfileMenu = 9007;
    static constexpr int kTagProfileVideoButton = 9008;
    static constexpr int kTagGameCenterButtons = 9009;
    static constexpr int kTagProfileAvatar = 9010;
    static constexpr int kTagProfileCover = 9011;
    static constexpr int kTagFlyingStar = 9012;
    static constexpr int kTagCloseButton = 9013;

protected:
    DummyScene() = default;

    // Wraps a screen into an engine scene as its only child.
    static engine::Scene* wrapInScene(DummyScene* screen);

    engine::Size buttonSize;
    float margin = 0.0f;
    float spacing = 0.0f;
    engine::Node* loaderNode = nullptr;
    engine::Menu* howToPlayMenu = nullptr;
    engine::Menu* optionsMenu = nullptr;
    engine::Sprite* profileBack = nullptr;
    engine::Menu* profileMenu = nullptr;
    engine::Node* shopToolbar = nullptr;
    engine::Vec2 starsCounterPosition;
    bool shopToolbarWithShop = false;
    bool shopToolbarWithVideo = false;
    bool shopToolbarWithTimeReward = false;
    std::string appViewName;
    bool shareInProgress = false;

    std::shared_ptr<engine::HttpRequest> serverSideDataRequest;
    ServerSideDataCallback serverSideDataCallback;
};
