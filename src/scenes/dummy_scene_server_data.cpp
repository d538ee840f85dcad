// The base scene's catalogue list request: the local database file first,
// the game server when there is none.

#include <memory>
#include <optional>
#include <string>

#include "app/app_config.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/services/file_utils.h"
#include "engine/services/http_client.h"
#include "engine/services/http_request.h"
#include "engine/services/json.h"
#include "lib/form_encoding.h"
#include "lib/application.h"
#include "lib/helper.h"
#include "managers/options_manager.h"
#include "scenes/dummy_scene.h"

namespace {

constexpr const char* kLogTag = "ServerSideData";

// List paths come from pack entries, and so from the server's own documents.
// Only plain names are looked up among the asset files: anything with a
// slash or a dot could reach files that are no catalogue at all.
bool isPlainListName(const std::string& path) {
    if (path.empty()) return false;
    for (const char c : path) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string dbRequestBody(const std::string& path) {
    auto* app = morvane::Application::shared();
    return morvane::FormEncoding::body({{"path", path},
                                        {"platform", morvane::Helper::getTargetPlatformName()},
                                        {"lang", OptionsManager::manager()->getLangCode()},
                                        {"typeum", "p"},
                                        {"appbid", app->getApplicationBundleId()},
                                        {"appver", app->getApplicationVersion()},
                                        {"appstore", "gp"}});
}

double& listRequestTimeout() {
    static double seconds = DummyScene::kServerSideDataTimeoutSeconds;
    return seconds;
}

}  // namespace

void DummyScene::serverSideData_setTimeout(double seconds) {
    listRequestTimeout() = seconds > 0 ? seconds : kServerSideDataTimeoutSeconds;
}

bool DummyScene::serverSideData_getDbData(const ServerSideDataCallback& callback, const std::string& path) {
    if (!callback) return false;
    if (serverSideData_tryCacheData(callback, path)) return true;
    // One list request per screen; the later caller hears nothing.
    if (serverSideDataRequest) return false;

    serverSideDataCallback = callback;
    const std::string url = AppConfig::getServerUrl() + "/appts/?api=1.1&action=db&build=" +
                            morvane::Helper::getRandString();
    auto request = engine::HttpRequest::create(url, engine::HttpRequest::Method::Post);
    request->setBody(dbRequestBody(path));
    request->setTimeout(listRequestTimeout());
    // The screen may be gone by the time the answer arrives; the destructor
    // withdraws the handler, and the weak handle covers the rest.
    engine::WeakRef<DummyScene> self(this);
    request->setResponseCallback([self](const engine::HttpResponse& response) {
        if (DummyScene* screen = self.get()) screen->serverSideData_onHttpRequestCompleted(response);
    });
    serverSideDataRequest = request;
    engine::HttpClient::instance().send(request);
    return true;
}

bool DummyScene::serverSideData_tryCacheData(const ServerSideDataCallback& callback, const std::string& path) {
    if (!callback || !isPlainListName(path)) return false;
    auto& files = engine::FileUtils::instance();
    const std::string full = files.fullPathForFilename("database/local-db-" + path + ".json");
    if (full.empty()) return false;
    const std::optional<std::string> text = files.readFile(full);
    if (!text) {
        engine::logTagged(kLogTag, "cannot read " + full);
        return false;
    }
    // Null when the file is damaged: the caller treats that as a failure.
    const std::shared_ptr<engine::JsonDocument> json = engine::JsonDocument::parse(*text);
    callback(kServerSideDataResponseStateSuccess, json.get());
    return true;
}

void DummyScene::serverSideData_onHttpRequestCompleted(const engine::HttpResponse& response) {
    serverSideDataRequest.reset();
    // Taken out first: the callback may start the next request of this screen.
    const ServerSideDataCallback callback = std::move(serverSideDataCallback);
    serverSideDataCallback = nullptr;
    if (!callback) return;
    if (!response.succeeded || response.responseCode != 200) {
        callback(kServerSideDataResponseStateFailed, nullptr);
        return;
    }
    const std::shared_ptr<engine::JsonDocument> json = engine::JsonDocument::parse(response.body);
    callback(kServerSideDataResponseStateSuccess, json.get());
}

void DummyScene::serverSideData_cancelCallback() {
    // The request is left to finish; its answer just reaches nobody.
    if (serverSideDataRequest) serverSideDataRequest->setResponseCallback(nullptr);
    serverSideDataRequest.reset();
    serverSideDataCallback = nullptr;
}
