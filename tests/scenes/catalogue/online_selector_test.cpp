// The selector on lists that come from the game server: the shipped online
// documents served as they are, and servers that fail in every way a
// network can.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "nodes/selector_game_item_pack.h"
#include "nodes/selector_game_item_puzzle.h"
#include "scenes/game_selector_scene.h"
#include "scenes/game_selector_tags.h"
#include "scenes/main_menu_scene.h"
#include "scenes/main_menu_tags.h"
#include "tests/scenes/catalogue/catalogue_fixture.h"

namespace {

// A document that cannot be opened gives an empty string and no error. Callers use that to answer
// 404 or to stop the test.
std::string readServerData(const std::string& path) {
    std::ifstream in(std::string(TESSARINE_SOURCE_DIR) + "/server-data/local-db-" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of `key` in a form body, still percent-encoded.
std::string rawField(const std::string& body, const std::string& key) {
    const std::string start = key + "=";
    // Looks for the last "&key=" first and falls back to a plain search for a field at the start
    // of the body. In "a=1&path=x%20y&b=2" the ampersand is at 3, the value starts at 9 and ends
    // before 14, which gives "x%20y". A missing key gives an empty string.
    size_t at = body.rfind("&" + start) != std::string::npos ? body.rfind("&" + start) + 1 : body.find(start);
    if (at == std::string::npos) return "";
    at += start.size();
    const size_t end = body.find('&', at);
    return body.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class OnlineSelectorTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        collectTodaysReward();
        // Half a second keeps the stalled server case short. The setting is static and would
        // outlast the test, so TearDown sets it to 0.
        DummyScene::serverSideData_setTimeout(0.5);
    }
    void TearDown() override {
        DummyScene::serverSideData_setTimeout(0);
        CatalogueFixture::TearDown();
    }

    // Answers each list request by `answer(decoded path)`; records the raw
    // paths asked for.
    void serve(tessarine::test::HttpTestServer& server,
               std::function<void(const std::string& path, httplib::Response& res)> answer) {
        closeAfterEachAnswer(server);
        server.Post("/appts/", [this, answer](const httplib::Request& req, httplib::Response& res) {
            {
                // Handlers run on the server's threads while the test reads the list. The lock
                // covers only the recording, so an answer that stalls does not block asked().
                std::lock_guard<std::mutex> lock(mutex);
                rawPaths.push_back(rawField(req.body, "path"));
            }
            // The path is recorded as it was sent but decoded for the answer, so tests can check
            // the encoding and still choose answers by plain path.
            answer(httplib::detail::decode_url(rawField(req.body, "path"), true), res);
        });
        ASSERT_TRUE(server.start());
        useServer(server);
    }
    // The shipped online documents, as the local game server serves them.
    void serveShipped(tessarine::test::HttpTestServer& server) {
        serve(server, [](const std::string& path, httplib::Response& res) {
            const std::string text = readServerData(path);
            // A path with no shipped document gets a 404 with an empty object, so asking for a
            // wrong path shows up as a failed load.
            res.status = text.empty() ? 404 : 200;
            res.set_content(text.empty() ? "{}" : text, "application/json");
        });
    }

    GameSelectorScene* openRoot(const std::string& path) {
        SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeRoot, path, 0);
        advanceFrames(1);
        return running<GameSelectorScene>();
    }

    // Placeholders count too, so a loaded puzzle page gives 8 even when its list is empty. A page
    // of packs gives at most 6, which is how the tests tell the two apart.
    size_t itemsShown() const {
        return findAll([](const engine::Node& n) {
                   return dynamic_cast<const SelectorGameItemPack*>(&n) != nullptr ||
                          dynamic_cast<const SelectorGameItemPuzzle*>(&n) != nullptr;
               }).size();
    }

    // Returns a copy made under the lock, so the caller can go through it while more requests
    // arrive.
    std::vector<std::string> asked() {
        std::lock_guard<std::mutex> lock(mutex);
        return rawPaths;
    }

    // Loaded lists stay cached for the whole process, so a path used before could be shown without
    // asking the server. The running number keeps each path new.
    static std::string uniquePath(const std::string& what) {
        static int made = 0;
        return "online-test-" + what + "-" + std::to_string(++made);
    }

    // Guards rawPaths, which the server's threads write and the test reads.
    std::mutex mutex;
    std::vector<std::string> rawPaths;
};

TEST_F(OnlineSelectorTest, TheOnlineRootAndItsPacksComeFromTheServer) {
    tessarine::test::HttpTestServer server;
    serveShipped(server);
    // The main menu's count request may ask for "online" too; the selector's
    // own request is the one that fills the list.
    SceneManager::manager()->runSceneMainMenu();
    advanceFrames(1);
    tapTag(kTagMainMenuFirstButton + 1);
    GameSelectorScene* screen = running<GameSelectorScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(playUntil([this] { return itemsShown() > 0; }));
    EXPECT_EQ(dialog(), nullptr);
    // Six packs to a page, as many pages as the shipped root list needs.
    const std::string root = readServerData("online");
    int packs = 0;
    // Counts the "path" keys in the document's text, one for each pack, so the expected number of
    // pages follows the shipped list when it changes.
    for (size_t at = root.find("\"path\""); at != std::string::npos; at = root.find("\"path\"", at + 1)) ++packs;
    ASSERT_GT(packs, 6);
    // Rounds up to whole pages: 13 packs would give 18 / 6 = 3.
    EXPECT_EQ(screen->getPagesCount(), (packs + 5) / 6);
    EXPECT_EQ(itemsShown(), 6u);

    auto* pack = dynamic_cast<SelectorGameItemPack*>(findByTag(kTagSelectorFirstItem));
    ASSERT_NE(pack, nullptr);
    const std::string packPath = pack->getPackItem()->getPath();
    tapNode(pack);
    screen = running<GameSelectorScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPath(), packPath);
    // The packs page showed 6 items, so a count of 8 means that the puzzle list has arrived and
    // been laid out.
    ASSERT_TRUE(playUntil([this] { return itemsShown() == 8; }));
    EXPECT_EQ(screen->getItemsPerPage(), 8);
    const std::vector<std::string> paths = asked();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), packPath);

    // Cached for the process: reopening asks nothing.
    const size_t before = asked().size();
    // Closing returns to the root list, where the first item is the same pack as before.
    tapTag(kTagSelectorClose);
    tapTag(kTagSelectorFirstItem);
    EXPECT_EQ(itemsShown(), 8u);
    // Gives a stray request time to reach the server before the number of requests is compared.
    settle();
    EXPECT_EQ(asked().size(), before);
}

TEST_F(OnlineSelectorTest, EveryKindOfFailureShowsTheConnectionErrorDialog) {
    const std::string good = readServerData("online-snacks");
    // Without the document, the two cases that use it would send an empty body and fail for a
    // different reason than the one they are named after.
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* name;
        int status;
        std::string body;
        int stallMs;
    };
    // The bodies marked good could be loaded by themselves. The first is refused for its status
    // alone, and the last because it takes 3 seconds against a timeout of half a second.
    const Case cases[] = {
        {"server error with a good body", 500, good, 0},
        {"not JSON", 200, "<html>busy</html>", 0},
        {"JSON but not an object", 200, "[1,2,3]", 0},
        {"status not success", 200, R"({"status":"error","type":"puzzles","list":[]})", 0},
        {"unknown type", 200, R"({"status":"success","type":"pack","list":[]})", 0},
        {"no list", 200, R"({"status":"success","type":"puzzles"})", 0},
        {"list of the wrong type", 200, R"({"status":"success","type":"puzzles","list":{"idx":1}})", 0},
        {"stalled", 200, good, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tessarine::test::HttpTestServer server;
        serve(server, [&c](const std::string&, httplib::Response& res) {
            if (c.stallMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(c.stallMs));
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        const std::string path = uniquePath("failure");
        ASSERT_NE(openRoot(path), nullptr);
        ASSERT_TRUE(playUntil([this] { return dialog() != nullptr; }, 180));
        EXPECT_EQ(itemsShown(), 0u);
        // A failed answer must leave nothing in the cache, or the next visit would show it without
        // asking the server again.
        EXPECT_FALSE(PuzzleCacheManager::manager()->isDataExists(path));

        // Its one button leaves the list: a root list leads to the main menu.
        morvane::PopupLayer* shown = dialog();
        ASSERT_EQ(shown->getButtons().size(), 1u);
        EXPECT_EQ(shown->getButtons().front()->getTag(), GameSelectorScene::kRefreshButtonTag);
        tapNode(shown->getButtons().front());
        advanceFrames(1);
        EXPECT_NE(running<MainMenuScene>(), nullptr);
        server.stop();
    }
}

TEST_F(OnlineSelectorTest, RefreshWorksOnceTheServerIsBack) {
    useRefusingServer();
    const std::string path = "online-weather";
    // A list that is already cached would open without the server, and the dialog waited for below
    // would never appear.
    ASSERT_FALSE(PuzzleCacheManager::manager()->isDataExists(path)) << "another test loaded it";
    openRoot(path);
    ASSERT_TRUE(playUntil([this] { return dialog() != nullptr; }));
    tapNode(dialog()->getButtons().front());
    advanceFrames(1);
    ASSERT_NE(running<MainMenuScene>(), nullptr);

    tessarine::test::HttpTestServer server;
    serveShipped(server);
    // Opens the same path that has just failed, which shows that a failure is not remembered and a
    // new visit asks again.
    openRoot(path);
    ASSERT_TRUE(playUntil([this] { return itemsShown() == 8; }));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(OnlineSelectorTest, PackPathsThatAreNoPlainNamesGoToTheServerEncoded) {
    // These paths hold characters with a meaning of their own in file paths or form bodies:
    // slashes, a backslash, an ampersand, a space and a percent sign.
    const std::vector<std::string> unsafe = {"../database/local-db-offline", "/etc/passwd", "offline\\zoo",
                                             "offline-zoo&path=online", "offline zoo", "offline-zoo%2F.."};
    std::string list = R"({"status":"success","type":"packs","titleEn":"Odd","list":[)";
    for (size_t i = 0; i < unsafe.size(); ++i) {
        std::string escaped;
        for (char ch : unsafe[i]) {
            // The backslash has to be escaped to keep the list valid JSON; the parser then gives
            // back the original path.
            if (ch == '\\' || ch == '"') escaped += '\\';
            escaped += ch;
        }
        list += (i ? "," : "") + std::string(R"({"idx":)") + std::to_string(i + 1) + R"(,"nameEn":"P","path":")" +
                escaped + R"("})";
    }
    list += "]}";
    const std::string root = uniquePath("odd-root");
    tessarine::test::HttpTestServer server;
    serve(server, [root, list](const std::string& path, httplib::Response& res) {
        res.status = 200;
        // Every odd pack answers with a list of its own, never a local file.
        res.set_content(path == root ? list
                                     : std::string(R"({"status":"success","type":"puzzles","titleEn":"From the server","list":[]})"),
                        "application/json");
    });
    openRoot(root);
    ASSERT_TRUE(playUntil([this] { return itemsShown() == 6; }));

    for (size_t i = 0; i < unsafe.size(); ++i) {
        SCOPED_TRACE(unsafe[i]);
        // The root list is cached after its first load, so one frame is enough for its packs to be
        // there.
        SceneManager::manager()->runSceneGameSelector(kGameSelectorChangePathTypeRoot, root, 0);
        advanceFrames(1);
        auto* pack = dynamic_cast<SelectorGameItemPack*>(findByTag(kTagSelectorFirstItem + static_cast<int>(i)));
        ASSERT_NE(pack, nullptr);
        tapNode(pack);
        // The answer's list is empty, but a puzzle page still draws 8 places. The count going from
        // 6 to 8 therefore marks the moment the server's list is shown.
        ASSERT_TRUE(playUntil([this] { return itemsShown() == 8; }));
        EXPECT_EQ(running<GameSelectorScene>()->getPath(), unsafe[i]);
        const std::string raw = asked().back();
        // The round trip also covers the percent sign: "offline-zoo%2F.." sent as it stands would
        // decode to "offline-zoo/.." and not match.
        EXPECT_EQ(httplib::detail::decode_url(raw, true), unsafe[i]);
        // None of these characters may appear in the raw field. An ampersand would end the field
        // early and start another one.
        for (char ch : std::string("/\\& ")) EXPECT_EQ(raw.find(ch), std::string::npos) << raw;
    }
}

TEST_F(OnlineSelectorTest, OfflinePacksNeverTouchTheNetwork) {
    tessarine::test::HttpTestServer server;
    serveShipped(server);
    openRoot("offline");
    tapTag(kTagSelectorFirstItem);
    // The puzzles are there right after the tap, with no waiting. Settling afterwards gives a late
    // request the chance to show itself before the list of requests is checked.
    EXPECT_EQ(itemsShown(), 8u);
    settle();
    EXPECT_TRUE(asked().empty());
}

}  // namespace
