#pragma once

// The base of every screen: the root layer fitted to the workarea, the keypad
// placement of nodes, and the work every screen does while it is shown.

#include <memory>
#include <string>

#include "engine/scene/layer.h"
#include "scenes/server_side_data.h"

namespace engine {
class LayerColor;
class HttpRequest;
struct HttpResponse;
class Scene;
}

class DummyScene : public engine::Layer {
public:
    ~DummyScene() override;
    bool init() override;

    // Sizes the root layer to the workarea and scales it onto the screen.
    virtual void onCreate();

    // Places the node at one of nine workarea positions laid out like a phone
    // keypad (1 top left, 5 centre, 9 bottom right), then adds the offset.
    void setNodeAligmentToScreen(engine::Node* node, int alignment, const engine::Vec2& offset);

    void onEnter() override;
    void onExit() override;

    // The screen background, stretched over the whole workarea.
    void drawGraphicsBackground();
    // The white area between the two toolbar columns; added and returned.
    engine::LayerColor* drawGraphicsGameplayWhitePaper();

    // The screen's title and, below it, its subtitle; nothing for an empty title.
    void drawGraphicsTitles(const std::string& title, const std::string& subtitle);

    // A turning icon with "Loading..." at the centre, shown at most once.
    void showLoader();
    void hideLoader();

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

protected:
    DummyScene() = default;

    // Wraps a screen into an engine scene as its only child.
    static engine::Scene* wrapInScene(DummyScene* screen);

    engine::Size buttonSize;
    float margin = 0.0f;
    float spacing = 0.0f;
    std::string appViewName;
    bool shareInProgress = false;
    engine::Node* loaderNode = nullptr;

    std::shared_ptr<engine::HttpRequest> serverSideDataRequest;
    ServerSideDataCallback serverSideDataCallback;
};
