#pragma once

// The cross-promotion deal: the game server names a banner promoting another
// application and where a tap on it leads. The manager asks for the current
// deal, caches its banner in the writable folder once, and keeps the deal in
// memory; screens take a copy and show it when it is ready.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class HttpRequest;
class JsonDocument;
struct HttpResponse;
}

struct DealCrossStruct {
    std::string promoUrl;
    // Preferred over promoUrl when set.
    std::string promoStoreId;
    std::string bannerUrl;
    // File name of the cached banner; its ".png" or ".jpg" ending picks the
    // format it is stored in.
    std::string cacheId;
    int32_t bannerWidth = 0;
    int32_t bannerHeight = 0;
    // The banner's point, in fractions of its size, placed on the same
    // fractions of the screen.
    engine::Vec2 anchor;
    // Shift of the pause screen's tools while the banner is shown.
    engine::Vec2 toolsOffset;

    // Writable folder + "deal-cross-v2-" + cacheId. Empty when there is no
    // cache id, and also when the id is not a plain file name (letters,
    // digits, "-", "_", one extension): the id comes from the server and
    // must not reach outside the writable folder.
    std::string getCacheBannerPath() const;
    bool isCacheBannerExists() const;
    // Something to open, a size, and the banner on disk.
    bool isReady() const;
};

class DealCrossManager {
public:
    static DealCrossManager* manager();

    // No request under way (an answer still travelling is ignored) and no deal.
    void init();

    const DealCrossStruct& getDeal() const { return deal_; }

    // Asks the server for the current deal unless a request is under way.
    void syncNewDealInfo();
    // "appid=...&appver=...&lang=...&platform=..."
    std::string getBasePostData() const;
    // Builds the deal request for `action`, sends it at once and returns it.
    std::shared_ptr<engine::HttpRequest> getHttpRequest(const std::string& action, const std::string& body,
                                                        std::function<void(const engine::HttpResponse&)> handler);
    void syncNewDealInfo_onHttpRequestCompleted(const engine::HttpResponse& response);
    // Null (no answer) keeps the deal; any "status" but "success" clears it;
    // "success" replaces it and fetches its banner if not cached yet.
    void syncNewDealInfo_parseResponse(const engine::JsonDocument* document);
    void syncDealBannerPromo();

    bool isRequestPending() const { return request_ != nullptr; }
    // A downloaded banner is being decoded and not yet written.
    bool isBannerPending() const { return pendingBanners_ > 0; }

    DealCrossManager(const DealCrossManager&) = delete;
    DealCrossManager& operator=(const DealCrossManager&) = delete;

private:
    DealCrossManager() = default;

    void saveBanner(const engine::HttpResponse& response);

    DealCrossStruct deal_;
    std::shared_ptr<engine::HttpRequest> request_;
    // Bumped by init(): work begun for an older state hands back nothing.
    uint64_t generation_ = 0;
    int pendingBanners_ = 0;
};
