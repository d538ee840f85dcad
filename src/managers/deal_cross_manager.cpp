#include "managers/deal_cross_manager.h"

#include <functional>
#include <optional>

#include "app/app_config.h"
#include "app/dim.h"
#include "engine/base/background_work.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/services/file_utils.h"
#include "engine/services/http_client.h"
#include "engine/services/http_request.h"
#include "engine/services/json.h"
#include "lib/application.h"
#include "lib/form_encoding.h"
#include "lib/helper.h"
#include "managers/options_manager.h"

namespace {

constexpr const char* kLogTag = "DealCross";
constexpr const char* kBannerPrefix = "deal-cross-v2-";
// A banner is a picture of a few hundred kilobytes; anything far larger is
// not one.
constexpr size_t kMaxBannerBytes = 8u * 1024u * 1024u;
// ... and its pixels are a few hundred a side: a small file that claims
// more is refused from its header, before decoding.
constexpr int64_t kMaxBannerPixels = 2048 * 2048;

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A stem of [A-Za-z0-9_-] and at most one extension of letters and digits:
// no slash, no "..", nothing hidden.
bool isSafeCacheId(const std::string& id) {
    const size_t dot = id.find('.');
    const std::string stem = id.substr(0, dot);
    if (stem.empty()) return false;
    for (const char c : stem)
        if (!isNameChar(c)) return false;
    if (dot == std::string::npos) return true;
    const std::string extension = id.substr(dot + 1);
    if (extension.empty()) return false;
    for (const char c : extension)
        if (!isNameChar(c) || c == '-' || c == '_') return false;
    return true;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string DealCrossStruct::getCacheBannerPath() const {
    if (cacheId.empty()) return std::string();
    if (!isSafeCacheId(cacheId)) return std::string();
    return engine::FileUtils::instance().getWritablePath() + kBannerPrefix + cacheId;
}

bool DealCrossStruct::isCacheBannerExists() const {
    const std::string path = getCacheBannerPath();
    return !path.empty() && engine::FileUtils::instance().isFileExist(path);
}

bool DealCrossStruct::isReady() const {
    return (!promoUrl.empty() || !promoStoreId.empty()) && bannerWidth > 0 && bannerHeight > 0 &&
           isCacheBannerExists();
}

DealCrossManager* DealCrossManager::manager() {
    static DealCrossManager* const instance = [] {
        auto* made = new DealCrossManager();
        made->init();
        return made;
    }();
    return instance;
}

void DealCrossManager::init() {
    // A banner still being decoded must not land in the fresh state either.
    ++generation_;
    // A request still travelling must not land in the fresh state.
    if (request_) request_->setResponseCallback(nullptr);
    request_.reset();
    deal_ = DealCrossStruct();
}

void DealCrossManager::syncNewDealInfo() {
    if (request_) return;
    request_ = getHttpRequest("sync", getBasePostData(), [this](const engine::HttpResponse& response) {
        syncNewDealInfo_onHttpRequestCompleted(response);
    });
}

std::string DealCrossManager::getBasePostData() const {
    // Encoded, so that an id or version holding "&" or "=" cannot add fields;
    // the plain values the phone reports pass unchanged.
    auto* app = morvane::Application::shared();
    return morvane::FormEncoding::body({{"appid", app->getApplicationBundleId()},
                                        {"appver", app->getApplicationVersion()},
                                        {"lang", OptionsManager::manager()->getLangCode()},
                                        {"platform", morvane::Helper::getTargetPlatformName()}});
}

std::shared_ptr<engine::HttpRequest> DealCrossManager::getHttpRequest(
    const std::string& action, const std::string& body, std::function<void(const engine::HttpResponse&)> handler) {
    const std::string url = AppConfig::getServerUrl() + "/appts/dealCross?vvv=1&action=" + action +
                            "&build=" + morvane::Helper::getRandString();
    auto request = engine::HttpRequest::create(url, engine::HttpRequest::Method::Post);
    request->setBody(body);
    request->setResponseCallback(std::move(handler));
    engine::HttpClient::instance().send(request);
    return request;
}

void DealCrossManager::syncNewDealInfo_onHttpRequestCompleted(const engine::HttpResponse& response) {
    request_.reset();
    if (!response.succeeded || response.responseCode != 200) {
        syncNewDealInfo_parseResponse(nullptr);
        return;
    }
    const std::shared_ptr<engine::JsonDocument> document = engine::JsonDocument::parse(response.body);
    syncNewDealInfo_parseResponse(document.get());
}

void DealCrossManager::syncNewDealInfo_parseResponse(const engine::JsonDocument* document) {
    if (document == nullptr) return;
    deal_ = DealCrossStruct();
    const engine::JsonValue root = document->root();
    if (root.getString("status") != "success") return;
    deal_.promoUrl = root.getString("promoUrl");
    deal_.promoStoreId = root.getString("promoStoreId");
    deal_.bannerUrl = root.getString("bannerUrl");
    deal_.cacheId = root.getString("cacheId");
    deal_.bannerWidth = root.getInt("bannerWidth", 0);
    deal_.bannerHeight = root.getInt("bannerHeight", 0);
    deal_.anchor = engine::Vec2(static_cast<float>(root.getDouble("anchorX", 0.5)),
                                static_cast<float>(root.getDouble("anchorY", 0.0)));
    deal_.toolsOffset = Dim::P(0, static_cast<float>(root.getInt("toolsOffsetY", 0)));
    if (!deal_.cacheId.empty() && deal_.getCacheBannerPath().empty())
        engine::logTagged(kLogTag, "ignoring a banner id that is not a plain file name");
    syncDealBannerPromo();
}

void DealCrossManager::syncDealBannerPromo() {
    if (deal_.isCacheBannerExists()) return;
    if (deal_.bannerUrl.empty()) return;
    // No file could be written for it: no point in fetching the picture.
    if (deal_.getCacheBannerPath().empty()) return;
    auto request = engine::HttpRequest::create(deal_.bannerUrl, engine::HttpRequest::Method::Get);
    request->setMaxResponseBytes(kMaxBannerBytes);
    request->setResponseCallback([this](const engine::HttpResponse& response) { saveBanner(response); });
    engine::HttpClient::instance().send(request);
}

void DealCrossManager::saveBanner(const engine::HttpResponse& response) {
    if (!response.succeeded || response.responseCode != 200) {
        engine::logTagged(kLogTag, "banner download failed");
        return;
    }
    // The deal as it is now: a newer answer may have replaced it meanwhile.
    const std::string path = deal_.getCacheBannerPath();
    const bool png = endsWith(path, ".png");
    const bool jpg = endsWith(path, ".jpg");
    if (path.empty() || (!png && !jpg)) return;
    // Decoding and encoding take a while even for a picture of fair size:
    // they run off the main thread, and the file is written back on it.
    const uint64_t generation = generation_;
    ++pendingBanners_;
    engine::BackgroundWork::instance().run<std::optional<std::string>>(
        [body = response.body, png]() -> std::optional<std::string> {
            engine::Image image;
            if (!image.initWithBytes(body, "deal banner", kMaxBannerPixels)) return std::nullopt;
            return png ? image.encodePng() : image.encodeJpeg();
        },
        [this, generation, path](std::optional<std::string> encoded) {
            // The manager lives as long as the game; the deal may not.
            --pendingBanners_;
            if (generation != generation_ || deal_.getCacheBannerPath() != path || !encoded) return;
            if (!engine::FileUtils::instance().writeFileAtomically(path, *encoded))
                engine::logTagged(kLogTag, "cannot save the banner");
        });
}
