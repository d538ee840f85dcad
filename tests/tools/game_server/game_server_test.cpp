/*
 * Runs the game server's handlers inside the test process and questions them over real HTTP, both
 * through the game's own screen and managers and through hand-written requests. The fixture
 * installs the handlers on a test HTTP server, starts it, points the game at it and shows a screen
 * that can ask for lists. Answers arrive by callback, so each request is followed by drainUntil(),
 * which has to see the callback's result before the test reads it. The server's own request
 * counters then confirm what reached it.
 */
#include "tools/game_server/game_server.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/image.h"
#include "engine/services/http_client.h"
#include "engine/services/http_request.h"
#include "engine/services/json.h"
#include "managers/catalogue_parser.h"
#include "managers/deal_cross_manager.h"
#include "managers/puzzle_cache_manager.h"
#include "managers/sync_manager.h"
#include "managers/user_vars_manager.h"
#include "scenes/dummy_scene.h"
#include "tests/support/online_fixture.h"
#include "tools/game_server/form_fields.h"

namespace {

class ListScreen : public DummyScene {
public:
    static ListScreen* create() {
        auto* screen = new ListScreen();
        return engine::autoreleasedOrNull(screen, screen->init());
    }
};

// Records what a list request came back with. The state starts as failed, so an answer that never
// arrives cannot pass for a success.
struct Received {
    int calls = 0;
    kServerSideDataResponseState state = kServerSideDataResponseStateFailed;
    std::shared_ptr<engine::JsonDocument> copy;  // the document dies with the callback

    // The lambda keeps a pointer to this object, which therefore has to stay in place until the
    // answer has come.
    ServerSideDataCallback callback() {
        return [this](kServerSideDataResponseState s, const engine::JsonDocument* json) {
            ++calls;
            state = s;
            // Writing the document out and parsing it again gives a copy with its own lifetime; a
            // null document stays null.
            copy = json ? engine::JsonDocument::parse(json->root().toJson()) : nullptr;
        };
    }
};

// Percent-encodes every byte that is not a letter or digit, so a text with its own '&' and '=' can
// travel as one form value. '=' is 0x3D: the high half gives '3', the low half 13 gives 'D', hence
// "%3D".
std::string encodeAll(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // A plain char may be negative, which isalnum() does not accept and which would make the
        // shift below index outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) {
            out.push_back(ch);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

class GameServerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        game_server::Options options;
        options.dataDir = std::string(TESSARINE_SOURCE_DIR) + "/server-data";
        options.dealsDir = TESSARINE_DEALS_DIR;
        // The deal's banner address is built on this, which is why the deal test can compare it
        // with server.url().
        options.publicUrl = server.url("");
        game = std::make_unique<game_server::GameServer>(options);
        game->install(server.server());
        closeAfterEachAnswer(server);
        ASSERT_TRUE(server.start());
        useServer(server);

        screen = ListScreen::create();
        screen->onCreate();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        show(scene);
    }

    // Sends a POST to the server and waits for its answer.
    engine::HttpResponse post(const std::string& pathAndQuery, const std::string& body) {
        auto request = engine::HttpRequest::create(server.url(pathAndQuery), engine::HttpRequest::Method::Post);
        request->setBody(body);
        // Optional, so that "no answer yet" differs from an answer with empty fields.
        std::optional<engine::HttpResponse> got;
        request->setResponseCallback([&got](const engine::HttpResponse& r) { got = r; });
        engine::HttpClient::instance().send(request);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // timeout the caller gets a default response and its own checks go on.
        EXPECT_TRUE(drainUntil([&] { return got.has_value(); }));
        return got.value_or(engine::HttpResponse());
    }

    // Asks for a list the way a game screen does, with the path encoded by the game's code, and
    // returns once the callback has run.
    Received ask(const std::string& path) {
        Received received;
        EXPECT_TRUE(screen->serverSideData_getDbData(received.callback(), path));
        EXPECT_TRUE(drainUntil([&] { return received.calls > 0; }));
        return received;
    }

    tessarine::test::HttpTestServer server;
    std::unique_ptr<game_server::GameServer> game;
    ListScreen* screen = nullptr;
};

}  // namespace

TEST_F(GameServerTest, ServesTheOnlineTreeToTheGame) {
    Received root = ask("online");
    ASSERT_EQ(root.state, kServerSideDataResponseStateSuccess);
    ASSERT_NE(root.copy, nullptr);
    EXPECT_GT(root.copy->getInt("totalCount"), 0);
    // The parsed items are stored under this key; a name of the test's own keeps them apart from
    // entries under the plain list paths.
    const std::string rootPath = "server-test-online";
    ASSERT_TRUE(parseCatalogueDocument(root.state, root.copy.get(), rootPath));
    const auto packs = PuzzleCacheManager::manager()->getDataListItems(rootPath);
    ASSERT_FALSE(packs.empty());

    // Every pack the root names is served, and parses into puzzles.
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack->getPath());
        Received list = ask(pack->getPath());
        ASSERT_EQ(list.state, kServerSideDataResponseStateSuccess);
        const std::string packPath = "server-test-" + pack->getPath();
        ASSERT_TRUE(parseCatalogueDocument(list.state, list.copy.get(), packPath));
        EXPECT_EQ(PuzzleCacheManager::manager()->getDataCfg(packPath)->getType(), kGameSelectorTypePuzzles);
        EXPECT_FALSE(PuzzleCacheManager::manager()->getDataListItems(packPath).empty());
    }
    // One request for the root and one for each pack: five packs would make six. A list answered
    // without asking the server would leave the count short.
    EXPECT_EQ(game->catalogueRequests(), static_cast<int>(packs.size()) + 1);
}

TEST_F(GameServerTest, UnknownOrUnsafeListPathsFail) {
    // Decoded by the server: neither adds a field nor leaves the data folder.
    for (const char* path : {"no-such-list", "online&path=online-city", "../server-data/local-db-online", ""}) {
        SCOPED_TRACE(path);
        Received received = ask(path);
        EXPECT_EQ(received.state, kServerSideDataResponseStateFailed);
        EXPECT_EQ(received.copy, nullptr);
    }
    // A body the way other clients send it, with a value left plain, works.
    const engine::HttpResponse plain = post("/appts/?api=1.1&action=db&build=1", "path=online-city&lang=en");
    EXPECT_EQ(plain.responseCode, 200);
    EXPECT_NE(plain.body.find("\"puzzles\""), std::string::npos);
    // Another action on the catalogue address is refused.
    EXPECT_EQ(post("/appts/?api=1.1&action=sync", "path=online").responseCode, 400);
}

TEST_F(GameServerTest, AnswersThePlayerReport) {
    const std::string data = "v1=com.example.tessarine&v2=1.2.3&v3=en&v4=linux&v5=dev&v6=100.200:ABCDEF"
                             "&v7=3&v8=40&v9=55&v10=1";
    const std::string reportAddress = "/appts/api1?vvv=1.0.0&doaction=sync&build=1.2";
    const engine::HttpResponse answer = post(reportAddress, "a=sync&d=" + encodeAll(data));
    ASSERT_EQ(answer.responseCode, 200);
    auto envelope = engine::JsonDocument::parse(answer.body);
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(envelope->getString("status"), "success");
    // "d" is a string that itself holds JSON, so it is parsed a second time. The default "?" is
    // not JSON, so a missing "d" fails at the next assertion.
    auto inner = engine::JsonDocument::parse(envelope->getString("d", "?"));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->root().isObject());
    EXPECT_EQ(inner->root().size(), 0u);  // no changes

    // A configured answer travels as the string "d".
    std::string error;
    // Valid JSON, but an array: only an object is accepted as the answer.
    EXPECT_FALSE(game->setSyncAnswer("[1]", &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(game->setSyncAnswer(R"({"newhints": 7, "message": "Hi \"there\""})"));
    const engine::HttpResponse changed = post(reportAddress, "a=sync&d=" + encodeAll(data));
    envelope = engine::JsonDocument::parse(changed.body);
    ASSERT_NE(envelope, nullptr);
    inner = engine::JsonDocument::parse(envelope->getString("d", "?"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getInt("newhints", -1), 7);
    // The quotes survive two levels of escaping, the inner object's and the envelope's.
    EXPECT_EQ(inner->getString("message"), "Hi \"there\"");
    EXPECT_EQ(game->syncReports(), 2);

    // A data text sent unencoded splits into stray fields and is no report.
    const engine::HttpResponse raw = post(reportAddress, "a=sync&d=" + data);
    EXPECT_EQ(raw.responseCode, 400);
    EXPECT_EQ(post(reportAddress, "a=other&d=" + encodeAll(data)).responseCode, 400);
    // Still two: neither refused request was counted as a report.
    EXPECT_EQ(game->syncReports(), 2);
}

TEST_F(GameServerTest, TheGamesOwnReportIsAnsweredAndApplied) {
    ASSERT_TRUE(game->setSyncAnswer(R"({"newhints": 120, "timeout": 90})"));
    auto* sync = SyncManager::manager();
    int mainMenu = 0;
    sync->setOnPlayerStateChanged([&mainMenu] { ++mainMenu; });
    sync->executeSync();
    ASSERT_TRUE(drainUntil([&] { return !sync->isRequestPending(); }));
    // The lambda refers to the local mainMenu, so it must not stay set once the test has returned.
    sync->setOnPlayerStateChanged(nullptr);
    EXPECT_EQ(game->syncReports(), 1);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 120);
    EXPECT_FLOAT_EQ(sync->getCountdown(), 90.0f);
    EXPECT_EQ(mainMenu, 1);
}

TEST_F(GameServerTest, TheSampleDealBecomesReadyInTheGame) {
    auto* deals = DealCrossManager::manager();
    deals->syncNewDealInfo();
    ASSERT_TRUE(drainUntil([&] { return deals->getDeal().isReady(); }));
    const DealCrossStruct deal = deals->getDeal();
    EXPECT_EQ(deal.cacheId, "spring-sale.png");
    EXPECT_EQ(deal.bannerUrl, server.url("/appts/dealCross/banner/spring-sale.png"));
    EXPECT_GT(deal.bannerWidth, 0);
    // Loading the image from the cache path shows that the banner was downloaded and stored, not
    // just named in the deal.
    engine::Image banner;
    ASSERT_TRUE(banner.initWithFile(deal.getCacheBannerPath()));
    EXPECT_EQ(banner.width(), 640);
    EXPECT_EQ(banner.height(), 100);
    EXPECT_EQ(game->dealRequests(), 1);
}

TEST_F(GameServerTest, BannerNamesStayInsideTheDealsFolder) {
    auto get = [&](const std::string& path) {
        auto request = engine::HttpRequest::create(server.url(path));
        std::optional<engine::HttpResponse> got;
        request->setResponseCallback([&got](const engine::HttpResponse& r) { got = r; });
        engine::HttpClient::instance().send(request);
        EXPECT_TRUE(drainUntil([&] { return got.has_value(); }));
        return got.value_or(engine::HttpResponse()).responseCode;
    };
    EXPECT_EQ(get("/appts/dealCross/banner/spring-sale.png"), 200);
    EXPECT_EQ(get("/appts/dealCross/banner/missing.png"), 404);
    EXPECT_EQ(get("/appts/dealCross/banner/deal.json"), 404);
    // "%2F" keeps the name a single path segment until it is decoded; then it reads
    // "../game_server.cpp".
    EXPECT_EQ(get("/appts/dealCross/banner/..%2Fgame_server.cpp"), 404);
}

TEST(FormFields, DecodesTheWayTheGameEncodes) {
    // Fields are split before they are decoded, so "%26" becomes an '&' inside the value of "path"
    // and does not start a new field. A name without '=' is kept with an empty value, and '+'
    // becomes a space.
    const auto fields = game_server::parseFormFields("path=a%26b%20c&x=1+2&empty=&flag&bad=%zz%4");
    EXPECT_EQ(fields.at("path"), "a&b c");
    EXPECT_EQ(fields.at("x"), "1 2");
    EXPECT_EQ(fields.at("empty"), "");
    EXPECT_EQ(fields.at("flag"), "");
    // "zz" is not hexadecimal and "%4" is one digit short, so both stay as written.
    EXPECT_EQ(fields.at("bad"), "%zz%4");
}
