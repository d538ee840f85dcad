// The base scene's catalogue list request: the local database file first,
// the game server when there is none.

#include "engine/services/http_request.h"
#include "scenes/dummy_scene.h"

void DummyScene::serverSideData_cancelCallback() {
    // The request is left to finish; its answer just reaches nobody.
    if (serverSideDataRequest) serverSideDataRequest->setResponseCallback(nullptr);
    serverSideDataRequest.reset();
    serverSideDataCallback = nullptr;
}
