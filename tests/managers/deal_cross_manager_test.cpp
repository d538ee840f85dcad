/*
 * Tests the deal manager from two sides: documents handed straight to its parser, and answers
 * fetched from a local HTTP server that records what it is asked. In the network tests serve()
 * must run before syncNewDealInfo(), because it starts the server and directs the client to it. A
 * deal answer then leads to a banner download, decoding on the worker and a cached file, and
 * isReady() turns true only when that file exists. Tests wait with drainUntil() for a state that
 * must come, and call settle() before checking that something did not happen.
 */
#include "managers/deal_cross_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <mutex>
#include <string>
#include <vector>

#include "app/dim.h"
#include "engine/base/background_work.h"
#include "engine/base/main_thread_queue.h"
#include "engine/render/image.h"
#include "engine/services/http_client.h"
#include "engine/services/file_utils.h"
#include "engine/services/json.h"
#include "tests/support/online_fixture.h"
#include "tests/support/crafted_png.h"

namespace {

// Gives every one of the 8 x 4 = 32 pixels the same opaque colour, so a test may check any pixel
// of the saved file, such as red 200 at (3, 2). A failed encode yields an empty string.
std::string bannerPng() {
    std::vector<uint8_t> rgba(8 * 4 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 40;
        rgba[i + 2] = 90;
        rgba[i + 3] = 255;
    }
    engine::Image image;
    EXPECT_TRUE(image.initWithPixels(8, 4, rgba.data()));
    return image.encodePng().value_or("");
}

// EXPECT_NE does not stop the test, so a text that fails to parse is reported here and null is
// returned. The parser takes null as "no answer". Callers must keep the returned pointer while
// they use get().
std::shared_ptr<engine::JsonDocument> doc(const std::string& text) {
    auto parsed = engine::JsonDocument::parse(text);
    EXPECT_NE(parsed, nullptr) << text;
    return parsed;
}

class DealCrossTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        deals = DealCrossManager::manager();
    }

    // A game server with one deal and its banner; `answer` is the deal
    // document, where BANNER stands for the banner's address.
    void serve(const std::string& answer, int status = 200) {
        closeAfterEachAnswer(server);
        // The answer and status are captured by value because the handler outlives this call's
        // parameters.
        server.Post("/appts/dealCross", [this, answer, status](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's side while the test reads the same vector and string,
            // so both sides take the mutex.
            std::lock_guard<std::mutex> lock(mutex);
            dealBodies.push_back(req.body);
            // Only the presence of the build parameter is kept, not its value, so the expected
            // text "1|sync|build" does not depend on the build number.
            query = req.get_param_value("vvv") + "|" + req.get_param_value("action") + "|" +
                    (req.get_param_value("build").empty() ? "" : "build");
            std::string text = answer;
            // The address is filled in per request, when the server is already running. The search
            // is case-sensitive, so the key "bannerUrl" is not hit, and only the first BANNER is
            // replaced; 6 is its length.
            const size_t at = text.find("BANNER");
            if (at != std::string::npos) text.replace(at, 6, server.url("/banner"));
            res.status = status;
            res.set_content(text, "application/json");
        });
        server.Get("/banner", [this](const httplib::Request&, httplib::Response& res) {
            ++bannerGets;
            // The bytes are read at request time, so a test must set bannerBytes before it starts
            // the sync. The content type stays PNG even when the cache id ends in .jpg.
            res.set_content(bannerBytes.empty() ? bannerPng() : bannerBytes, "image/png");
        });
        // A failed ASSERT leaves only serve(), not the calling test, and the client is then not
        // pointed at the server.
        ASSERT_TRUE(server.start());
        useServer(server);
    }

    // Takes the mutex itself, so it must not be called while the test holds it.
    size_t dealRequests() {
        std::lock_guard<std::mutex> lock(mutex);
        return dealBodies.size();
    }

    DealCrossManager* deals = nullptr;
    tessarine::test::HttpTestServer server;
    std::mutex mutex;
    std::vector<std::string> dealBodies;
    std::string query;
    // Atomic because the banner handler raises it without taking the mutex.
    std::atomic<int> bannerGets{0};
    std::string bannerBytes;  // empty: a real banner
};

// Tests derive variants by replacing the 10 characters of "summer.png", so the id must stay in
// this text exactly as written.
const char* const kSummerDeal = R"({"status":"success","promoUrl":"https://example.com/other",
  "promoStoreId":"com.example.other","bannerUrl":"BANNER","cacheId":"summer.png","bannerWidth":320,
  "bannerHeight":50,"anchorX":1,"anchorY":1,"toolsOffsetY":12})";

}  // namespace

TEST_F(DealCrossTest, AnswerIsReadWithDefaults) {
    auto json = doc(R"({"status":"success","promoUrl":"https://example.com","cacheId":"x.png",
        "bannerWidth":300,"bannerHeight":40})");
    deals->syncNewDealInfo_parseResponse(json.get());
    // Fields missing from the answer take defaults: an empty store id, anchor (0.5, 0) and no
    // offset.
    const DealCrossStruct deal = deals->getDeal();
    EXPECT_EQ(deal.promoUrl, "https://example.com");
    EXPECT_EQ(deal.promoStoreId, "");
    EXPECT_EQ(deal.cacheId, "x.png");
    EXPECT_EQ(deal.bannerWidth, 300);
    EXPECT_EQ(deal.bannerHeight, 40);
    EXPECT_FLOAT_EQ(deal.anchor.x, 0.5f);
    EXPECT_FLOAT_EQ(deal.anchor.y, 0.0f);
    EXPECT_FLOAT_EQ(deal.toolsOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(deal.toolsOffset.y, 0.0f);

    auto full = doc(R"({"status":"success","promoStoreId":"com.example.a","anchorX":1,"anchorY":1,
        "toolsOffsetY":12})");
    deals->syncNewDealInfo_parseResponse(full.get());
    EXPECT_EQ(deals->getDeal().promoUrl, "");  // replaced, not merged
    EXPECT_EQ(deals->getDeal().promoStoreId, "com.example.a");
    EXPECT_FLOAT_EQ(deals->getDeal().anchor.x, 1.0f);
    EXPECT_FLOAT_EQ(deals->getDeal().anchor.y, 1.0f);
    // The offset of 12 passes through Dim::P, so the expected value is computed the same way
    // instead of being written as 12.
    EXPECT_FLOAT_EQ(deals->getDeal().toolsOffset.y, Dim::P(0, 12).y);

    // No answer keeps the deal; any other status removes it.
    deals->syncNewDealInfo_parseResponse(nullptr);
    EXPECT_EQ(deals->getDeal().promoStoreId, "com.example.a");
    // The refused answer carries a store id of its own, which shows that the status decides: the
    // result is empty, neither "com.example.a" nor "com.example.b".
    auto none = doc(R"({"status":"nodeal","promoStoreId":"com.example.b"})");
    deals->syncNewDealInfo_parseResponse(none.get());
    EXPECT_EQ(deals->getDeal().promoStoreId, "");
    EXPECT_EQ(deals->getDeal().bannerWidth, 0);
}

TEST_F(DealCrossTest, BannerPathStaysInsideTheWritableFolder) {
    const std::string writable = engine::FileUtils::instance().getWritablePath();
    struct Case {
        const char* id;
        bool accepted;
    };
    // The id becomes part of a file name. Letters, digits, "-" and "_" pass in the stem, with at
    // most one dot between a non-empty stem and an extension without "-"; an extension may be
    // absent. A refused id gives an empty path, not a corrected one.
    const Case cases[] = {
        {"summer.png", true}, {"summer.jpg", true}, {"summer", true}, {"a-b_C9.png", true},
        {"", false},          {"../summer.png", false}, {"a/b.png", false}, {".png", false},
        {"x..png", false},    {"x.png.", false},     {"x.png/..", false}, {"..", false},
        {"x y.png", false},   {"x.p-g", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DealCrossStruct deal;
        deal.cacheId = c.id;
        EXPECT_EQ(deal.getCacheBannerPath(),
                  c.accepted ? writable + "deal-cross-v2-" + c.id : std::string());
    }
}

TEST_F(DealCrossTest, ReadinessNeedsALinkASizeAndTheFile) {
    DealCrossStruct deal;
    deal.promoStoreId = "com.example.other";
    deal.cacheId = "ready.png";
    deal.bannerWidth = 320;
    deal.bannerHeight = 50;
    EXPECT_FALSE(deal.isReady());  // no file yet
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(deal.getCacheBannerPath(), bannerPng()));
    EXPECT_TRUE(deal.isCacheBannerExists());
    EXPECT_TRUE(deal.isReady());

    struct Case {
        const char* name;
        void (*change)(DealCrossStruct&);
    };
    const Case cases[] = {
        {"no link", [](DealCrossStruct& d) { d.promoStoreId.clear(); }},
        {"width 0", [](DealCrossStruct& d) { d.bannerWidth = 0; }},
        {"height 0", [](DealCrossStruct& d) { d.bannerHeight = 0; }},
        {"another file", [](DealCrossStruct& d) { d.cacheId = "other.png"; }},
        {"no cache id", [](DealCrossStruct& d) { d.cacheId.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the ready deal, so exactly one condition is broken
        // at a time.
        DealCrossStruct changed = deal;
        c.change(changed);
        EXPECT_FALSE(changed.isReady());
    }
    // Either link is enough: here the store id is gone and the web address alone keeps the deal
    // ready.
    DealCrossStruct urlOnly = deal;
    urlOnly.promoStoreId.clear();
    urlOnly.promoUrl = "https://example.com";
    EXPECT_TRUE(urlOnly.isReady());
}

TEST_F(DealCrossTest, DealAndBannerArriveFromTheServer) {
    serve(kSummerDeal);
    deals->syncNewDealInfo();
    // The pending flag is set before syncNewDealInfo() returns; the second call relies on it and
    // sends nothing, hence one request below.
    EXPECT_TRUE(deals->isRequestPending());
    deals->syncNewDealInfo();  // one request at a time
    ASSERT_TRUE(drainUntil([&] { return deals->getDeal().isReady(); }));
    EXPECT_FALSE(deals->isRequestPending());
    EXPECT_EQ(dealRequests(), 1u);

    const DealCrossStruct deal = deals->getDeal();
    EXPECT_EQ(deal.promoStoreId, "com.example.other");
    EXPECT_EQ(deal.getCacheBannerPath(), engine::FileUtils::instance().getWritablePath() + "deal-cross-v2-summer.png");
    engine::Image saved;
    ASSERT_TRUE(saved.initWithFile(deal.getCacheBannerPath()));
    EXPECT_EQ(saved.width(), 8);
    EXPECT_EQ(saved.height(), 4);
    EXPECT_EQ(saved.pixelAt(3, 2).r, 200);
    {
        // The inner block releases the lock before dealRequests() below takes the same mutex;
        // holding it on would deadlock.
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(dealBodies[0], std::string("appid=") + kBundleId + "&appver=" + kVersion + "&lang=en&platform=linux");
        EXPECT_EQ(query, "1|sync|build");
    }

    // The cached banner is not fetched again for the next answer.
    deals->syncNewDealInfo();
    // Both conditions are needed: the server counts a request on arrival, before the client has
    // handled its answer.
    ASSERT_TRUE(drainUntil([&] { return dealRequests() == 2 && !deals->isRequestPending(); }));
    settle();
    EXPECT_EQ(bannerGets.load(), 1);
    EXPECT_TRUE(deals->getDeal().isReady());
}

TEST_F(DealCrossTest, ValuesOfTheBodyCannotAddFields) {
    bridge->answers["getApplicationBundleId"] = "com.example&lang=ru";
    bridge->answers["getApplicationVersion"] = "1=2 3";
    // "&", "=" and the space are percent-encoded in lowercase hex. Left raw, the bundle id would
    // add a second lang field to the body.
    EXPECT_EQ(deals->getBasePostData(), "appid=com.example%26lang%3dru&appver=1%3d2%203&lang=en&platform=linux");
}

TEST_F(DealCrossTest, JpegBannerIsStoredAsJpeg) {
    std::string answer = kSummerDeal;
    answer.replace(answer.find("summer.png"), 10, "summer.jpg");
    serve(answer);
    deals->syncNewDealInfo();
    ASSERT_TRUE(drainUntil([&] { return deals->getDeal().isReady(); }));
    const auto bytes = engine::FileUtils::instance().readFile(deals->getDeal().getCacheBannerPath());
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GE(bytes->size(), 2u);
    // The server sent a PNG, so the JPEG start bytes FF D8 show that the file was encoded again to
    // match its extension. The cast matters because a signed char would hold 0xFF as -1.
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[1]), 0xD8);
}

TEST_F(DealCrossTest, ABannerClaimingHugeSizeIsRefusedFromItsHeader) {
    // Decoded at four bytes per pixel, 16384 x 16384 would take 1 GiB, which is why the size has
    // to be judged before the pixels are unpacked.
    bannerBytes = tessarine::test::pngClaiming(16384, 16384);
    serve(kSummerDeal);
    deals->syncNewDealInfo();
    // Readiness never comes here, so the wait is for the banner request itself.
    ASSERT_TRUE(drainUntil([&] { return bannerGets.load() == 1; }));
    settle();
    EXPECT_FALSE(deals->getDeal().isCacheBannerExists());
    EXPECT_FALSE(deals->getDeal().isReady());
}

TEST_F(DealCrossTest, ABannerDecodedForAnEndedDealIsNotWritten) {
    serve(kSummerDeal);
    deals->syncNewDealInfo();
    // The download ends and its decoding is handed to the worker; the deal
    // is reset before the result comes back to the main thread.
    ASSERT_TRUE(drainUntil([&] { return deals->isBannerPending(); }));
    // The path is taken now because init() drops the deal, and its cache id with it.
    const std::string path = deals->getDeal().getCacheBannerPath();
    while (engine::BackgroundWork::instance().pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop above only sleeps and does not run the main-thread queue, so the decoded result is
    // still waiting there.
    EXPECT_TRUE(deals->isBannerPending());  // decoded, not yet handed back
    deals->init();
    // Lets the late result arrive after the reset; it must clear the pending flag without writing
    // the file.
    settle();
    EXPECT_FALSE(deals->isBannerPending());
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(path));
}

TEST_F(DealCrossTest, BannerWithoutAKnownExtensionIsNeverCached) {
    std::string answer = kSummerDeal;
    // "summer" passes the path check but names no image format, so the banner is downloaded once
    // and then not stored.
    answer.replace(answer.find("summer.png"), 10, "summer");
    serve(answer);
    deals->syncNewDealInfo();
    ASSERT_TRUE(drainUntil([&] { return bannerGets.load() == 1; }));
    settle();
    EXPECT_EQ(deals->getDeal().cacheId, "summer");
    EXPECT_FALSE(deals->getDeal().isCacheBannerExists());
    EXPECT_FALSE(deals->getDeal().isReady());
}

TEST_F(DealCrossTest, UnsafeBannerIdWritesNothing) {
    std::string answer = kSummerDeal;
    answer.replace(answer.find("summer.png"), 10, "../escape.png");
    serve(answer);
    deals->syncNewDealInfo();
    ASSERT_TRUE(drainUntil([&] { return !deals->isRequestPending(); }));
    settle();
    // Unlike an id without an extension, an unsafe id stops the banner before the download.
    EXPECT_EQ(bannerGets.load(), 0);
    EXPECT_FALSE(deals->getDeal().isReady());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dataDir).parent_path() / "escape.png"));
}

TEST_F(DealCrossTest, FailedRequestsKeepTheDeal) {
    auto json = doc(R"({"status":"success","promoStoreId":"com.example.kept","bannerWidth":1,"bannerHeight":1})");
    deals->syncNewDealInfo_parseResponse(json.get());
    // The body is a valid success answer for another store id, so only the HTTP status 500 can
    // keep it from replacing the deal.
    serve(kSummerDeal, 500);
    deals->syncNewDealInfo();
    ASSERT_TRUE(drainUntil([&] { return !deals->isRequestPending(); }));
    EXPECT_EQ(deals->getDeal().promoStoreId, "com.example.kept");

    useRefusingServer();
    deals->syncNewDealInfo();
    ASSERT_TRUE(drainUntil([&] { return !deals->isRequestPending(); }));
    EXPECT_EQ(deals->getDeal().promoStoreId, "com.example.kept");
    EXPECT_EQ(bannerGets.load(), 0);
}

TEST_F(DealCrossTest, BannerCachedEarlierCountsAtOnce) {
    DealCrossStruct earlier;
    // The path depends on the cache id alone, so the other fields can stay unset.
    earlier.cacheId = "summer.png";
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(earlier.getCacheBannerPath(), bannerPng()));
    std::string answer = kSummerDeal;
    answer.replace(answer.find("BANNER"), 6, "http://127.0.0.1:1/never");
    auto json = doc(answer);
    deals->syncNewDealInfo_parseResponse(json.get());
    // Nothing is drained before this check: the parser must find the cached file by itself and
    // queue no download.
    EXPECT_TRUE(deals->getDeal().isReady());
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
}
