/*
 * Runs a screen's list requests against both sources, a local file and a test HTTP server, and
 * checks what reaches the callback, how often and when. Tests pass in the callback of an Answer,
 * which counts calls and keeps what the last one brought. For server cases serve() starts a server
 * whose handler fills the shared Seen record under its mutex. A local answer arrives before the
 * request call returns, while a server answer comes later, as drainUntil or settle runs. A screen
 * carries one server request at a time, and the last tests cover what happens when it is refused,
 * chained, cancelled or orphaned.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "engine/services/file_utils.h"
#include "engine/services/json.h"
#include "scenes/dummy_scene.h"
#include "tests/support/online_fixture.h"

namespace {

// Opens up the inherited request pointer, so that tests can see whether the screen is busy.
class ListScreen : public DummyScene {
public:
    // The screen comes back autoreleased, so whoever wants to keep it must hold it, as SetUp does
    // by adding it to the scene on show.
    static ListScreen* create() {
        auto* screen = new ListScreen();
        return engine::autoreleasedOrNull(screen, screen->init());
    }
    // The pointer doubles as the busy flag: set once a server request is accepted, null again
    // after its answer or a cancel.
    bool isPending() const { return serverSideDataRequest != nullptr; }
};

// What one callback received.
struct Answer {
    int calls = 0;
    // Failed is also the starting value, so a test that expects a failure must check calls as
    // well, or it would pass without any answer.
    kServerSideDataResponseState state = kServerSideDataResponseStateFailed;
    bool hasDocument = false;
    std::string type;  // "type" of the document

    // The callback captures this, so the Answer must stay in place and outlive any request that
    // may still call it.
    ServerSideDataCallback callback() {
        return [this](kServerSideDataResponseState s, const engine::JsonDocument* json) {
            ++calls;
            state = s;
            // A null document is legal even with the success state, when the answer could not be
            // parsed. Only the type is copied out, so nothing here depends on the document after
            // the call.
            hasDocument = json != nullptr;
            if (json) type = json->getString("type");
        };
    }
};

// Its type is "packs", the same as in the local "offline" list, so the type alone does not tell
// which source answered.
const char* const kOnlineDocument =
    R"({"status":"success","type":"packs","totalCount":12,"list":[{"idx":1,"path":"online-a"}]})";

// What the server saw of the last list request.
struct Seen {
    // The handler runs on a thread of the server while the test body reads on its own, so both
    // sides take this lock.
    std::mutex mutex;
    std::string body;
    std::string api, action, build;
    // Counts list requests over the whole test, while the strings above hold only the latest one.
    int count = 0;
};

// The record the handler writes to is a member here and each server is a local of its test, so the
// server is gone before the record is.
class ServerSideDataTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        screen = ListScreen::create();
        screen->onCreate();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        show(scene);
    }

    // A server answering every list request with `status` and `body`.
    void serve(tessarine::test::HttpTestServer& server, int status, std::string body) {
        closeAfterEachAnswer(server);
        // Status and body are captured by value because the handler runs long after serve() has
        // returned.
        server.Post("/appts/", [this, status, body](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(seen.mutex);
            seen.body = req.body;
            // These three come from the query of the URL: the form body, compared in full by a
            // test below, does not contain them.
            seen.api = req.get_param_value("api");
            seen.action = req.get_param_value("action");
            seen.build = req.get_param_value("build");
            ++seen.count;
            res.status = status;
            res.set_content(body, "application/json");
        });
        ASSERT_TRUE(server.start());
        useServer(server);
    }

    ListScreen* screen = nullptr;
    Seen seen;
};

}  // namespace

// With a server that refuses connections, success can only come from the local file.
TEST_F(ServerSideDataTest, LocalFileAnswersBeforeReturningWithoutNetwork) {
    useRefusingServer();
    Answer answer;
    ASSERT_TRUE(screen->serverSideData_getDbData(answer.callback(), "offline"));
    // Already delivered: no frame, no transfer.
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.state, kServerSideDataResponseStateSuccess);
    EXPECT_TRUE(answer.hasDocument);
    EXPECT_EQ(answer.type, "packs");
    EXPECT_FALSE(screen->isPending());
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);

    // A local answer leaves the screen idle: the next request may go out.
    Answer pack;
    // Another path with another type shows that the answer follows the name asked for and is not
    // left over from the first call.
    ASSERT_TRUE(screen->serverSideData_getDbData(pack.callback(), "offline-first-steps"));
    EXPECT_EQ(pack.calls, 1);
    EXPECT_EQ(pack.type, "puzzles");
}

TEST_F(ServerSideDataTest, DamagedLocalFileIsSuccessWithoutDocument) {
    // The writable folder is the last place names are looked up in.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically("database/local-db-test-broken.json", "{oops"));
    Answer answer;
    // True means that a file was found, not that it could be parsed.
    ASSERT_TRUE(screen->serverSideData_tryCacheData(answer.callback(), "test-broken"));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.state, kServerSideDataResponseStateSuccess);
    EXPECT_FALSE(answer.hasDocument);

    Answer none;
    // With no file the callback stays untouched and false is returned, which leaves the caller
    // free to ask the server.
    EXPECT_FALSE(screen->serverSideData_tryCacheData(none.callback(), "test-no-such-list"));
    EXPECT_EQ(none.calls, 0);
}

TEST_F(ServerSideDataTest, PathsThatAreNoPlainNamesAreNotLookedUpLocally) {
    // This is the very file that joining prefix, "sub/x" and suffix would give. It exists, so the
    // false below comes from the slash in the path and not from a missing file.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically("database/local-db-sub/x.json", kOnlineDocument));
    Answer answer;
    EXPECT_FALSE(screen->serverSideData_tryCacheData(answer.callback(), "sub/x"));
    EXPECT_FALSE(screen->serverSideData_tryCacheData(answer.callback(), "../database/local-db-offline"));
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(ServerSideDataTest, EmptyCallbackStartsNothing) {
    useRefusingServer();
    // Refused for a name with a local file and for one that goes to the server, so the callback is
    // checked on both ways.
    EXPECT_FALSE(screen->serverSideData_getDbData(ServerSideDataCallback(), "offline"));
    EXPECT_FALSE(screen->serverSideData_getDbData(ServerSideDataCallback(), "online"));
    EXPECT_FALSE(screen->isPending());
}

TEST_F(ServerSideDataTest, ServerAnswerReachesTheCallbackWithTheRequestAsSent) {
    tessarine::test::HttpTestServer server;
    serve(server, 200, kOnlineDocument);
    Answer answer;
    ASSERT_TRUE(screen->serverSideData_getDbData(answer.callback(), "online"));
    EXPECT_TRUE(screen->isPending());
    // A server answer is never delivered inside the call that asks for it, unlike a local one.
    EXPECT_EQ(answer.calls, 0);
    ASSERT_TRUE(drainUntil([&] { return answer.calls > 0; }));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.state, kServerSideDataResponseStateSuccess);
    EXPECT_TRUE(answer.hasDocument);
    EXPECT_EQ(answer.type, "packs");
    EXPECT_FALSE(screen->isPending());

    std::lock_guard<std::mutex> lock(seen.mutex);
    // The whole body is compared, so a field added, dropped or moved fails here.
    EXPECT_EQ(seen.body, std::string("path=online&platform=linux&lang=en&typeum=p&appbid=") + kBundleId +
                             "&appver=" + kVersion + "&appstore=gp");
    EXPECT_EQ(seen.api, "1.1");
    EXPECT_EQ(seen.action, "db");
    EXPECT_FALSE(seen.build.empty());
}

TEST_F(ServerSideDataTest, ValuesAreEncodedSoTheyCannotAddFields) {
    tessarine::test::HttpTestServer server;
    serve(server, 200, kOnlineDocument);
    Answer answer;
    // Sent raw, this path would end at "&" and add a second lang field. Encoded, "&" becomes %26,
    // "=" becomes %3d and the space %20.
    ASSERT_TRUE(screen->serverSideData_getDbData(answer.callback(), "a&lang=ru b"));
    ASSERT_TRUE(drainUntil([&] { return answer.calls > 0; }));
    std::lock_guard<std::mutex> lock(seen.mutex);
    // rfind with start 0 matches only at the beginning, so this is a prefix test. The real lang
    // field still follows with "en".
    EXPECT_EQ(seen.body.rfind("path=a%26lang%3dru%20b&platform=linux&lang=en&", 0), 0u) << seen.body;
}

TEST_F(ServerSideDataTest, FailuresAndUnreadableAnswers) {
    struct Case {
        const char* name;
        int status;  // 0: nobody listens
        const char* body;
        kServerSideDataResponseState state;
        bool hasDocument;
    };
    // The HTTP status alone sets the state: a valid document with status 500 fails, while HTML
    // with status 200 counts as success without a document, just like a damaged local file.
    const Case cases[] = {
        {"HTTP 500 with a valid document", 500, kOnlineDocument, kServerSideDataResponseStateFailed, false},
        {"HTTP 404", 404, "{}", kServerSideDataResponseStateFailed, false},
        {"HTTP 204 without a body", 204, "", kServerSideDataResponseStateFailed, false},
        {"200 that is not JSON", 200, "<html>busy</html>", kServerSideDataResponseStateSuccess, false},
        {"connection refused", 0, "", kServerSideDataResponseStateFailed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server, but the screen is shared, so every failure must also leave
        // it idle or the next request would be refused.
        tessarine::test::HttpTestServer server;
        if (c.status == 0) {
            useRefusingServer();
        } else {
            serve(server, c.status, c.body);
        }
        Answer answer;
        ASSERT_TRUE(screen->serverSideData_getDbData(answer.callback(), "online"));
        ASSERT_TRUE(drainUntil([&] { return answer.calls > 0; }));
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.state, c.state);
        EXPECT_EQ(answer.hasDocument, c.hasDocument);
        EXPECT_FALSE(screen->isPending());
    }
}

TEST_F(ServerSideDataTest, SecondRequestWhilePendingIsRefused) {
    tessarine::test::HttpTestServer server;
    serve(server, 200, kOnlineDocument);
    Answer first, second;
    ASSERT_TRUE(screen->serverSideData_getDbData(first.callback(), "online"));
    EXPECT_FALSE(screen->serverSideData_getDbData(second.callback(), "online-a"));
    ASSERT_TRUE(drainUntil([&] { return first.calls > 0; }));
    // Gives a wrongly started second request time to show up before the counts are read.
    settle();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    std::lock_guard<std::mutex> lock(seen.mutex);
    EXPECT_EQ(seen.count, 1);
}

TEST_F(ServerSideDataTest, CallbackMayStartTheNextRequest) {
    tessarine::test::HttpTestServer server;
    serve(server, 200, kOnlineDocument);
    Answer second;
    bool startedNext = false;
    ASSERT_TRUE(screen->serverSideData_getDbData(
        [&](kServerSideDataResponseState, const engine::JsonDocument*) {
            // This works only if the screen drops its finished request before it calls back.
            // Otherwise the nested call would be refused as a second request.
            startedNext = screen->serverSideData_getDbData(second.callback(), "online-a");
        },
        "online"));
    ASSERT_TRUE(drainUntil([&] { return second.calls > 0; }));
    EXPECT_TRUE(startedNext);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(ServerSideDataTest, CancelledRequestReachesNobody) {
    tessarine::test::HttpTestServer server;
    serve(server, 200, kOnlineDocument);
    Answer answer;
    ASSERT_TRUE(screen->serverSideData_getDbData(answer.callback(), "online"));
    // Cancelling detaches the callback and frees the screen at once, but the transfer itself runs
    // on.
    screen->serverSideData_cancelCallback();
    EXPECT_FALSE(screen->isPending());
    settle();
    EXPECT_EQ(answer.calls, 0);
    {
        std::lock_guard<std::mutex> lock(seen.mutex);
        EXPECT_EQ(seen.count, 1);  // sent all the same, not aborted
    }
    // The screen is idle again and may ask anew.
    Answer again;
    ASSERT_TRUE(screen->serverSideData_getDbData(again.callback(), "online"));
    ASSERT_TRUE(drainUntil([&] { return again.calls > 0; }));
    // The later answer goes to the new callback only; the cancelled one is not revived.
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(ServerSideDataTest, ScreenDestroyedWhilePendingHearsNothing) {
    tessarine::test::HttpTestServer server;
    serve(server, 200, kOnlineDocument);
    Answer answer;
    {
        // Not autoreleased: its only reference ends here.
        auto* doomed = new ListScreen();
        ASSERT_TRUE(doomed->init());
        ASSERT_TRUE(doomed->serverSideData_getDbData(answer.callback(), "online"));
        // The pending request must neither keep the screen alive nor call back through it. The
        // Answer lives on outside the block, so a stray call would be counted.
        doomed->release();
    }
    settle();
    EXPECT_EQ(answer.calls, 0);
}
