/*
 * These tests run the periodic report to the server against a local HTTP server and check what the
 * player's state looks like afterwards. Ticks count down to a report, the report travels in the
 * background, and its answer is applied when the main thread queue is drained. A good answer sets
 * the next interval and may change the hint balance, the ads setting or show a message; a bad one
 * changes nothing and schedules an earlier retry. Handlers run on server threads, so what they
 * share with the test is guarded by a mutex.
 */
#include "managers/sync_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/json.h"
#include "lib/device.h"
#include "engine/services/json_quote.h"
#include "gateways/pellamy_gateway.h"
#include "managers/user_vars_manager.h"
#include "tests/support/online_fixture.h"

namespace {

// Half a second is exact in binary floating point, so adding it up many times brings no rounding
// error and the tick counts below can be compared exactly.
constexpr float kTick = 0.5f;

// The value of one form field, decoded.
std::string formValue(const std::string& body, const std::string& key) {
    // The parser also undoes the percent encoding. A missing key and an empty value both come back
    // as an empty string.
    httplib::Params params;
    httplib::detail::parse_query_text(body, params);
    const auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

class SyncManagerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        sync = SyncManager::manager();
        sync->init();
        // The callback stands in for returning to the main menu, and the counter shows whether an
        // answer caused it.
        sync->setOnPlayerStateChanged([this] { ++mainMenuOpened; });
        // 42 differs from the launch amount of 50 and from the values the answers send, so an
        // unwanted change or reset shows up.
        UserVarsManager::manager()->setHintsCount(42);
    }
    void TearDown() override {
        {
            // A stalled handler may still be waiting and uses members of this fixture, so it has
            // to be let go before they are destroyed. Setting the flag under the lock keeps the
            // wake-up from being missed.
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        wake.notify_all();
        OnlineFixture::TearDown();
        sync->init();
        // The manager outlives the fixture and the callback holds this fixture's address, so it
        // has to be removed.
        sync->setOnPlayerStateChanged(nullptr);
    }

    // A server answering every report with `status` and `body`.
    void serve(int status, const std::string& body) {
        closeAfterEachAnswer(server);
        server.Post("/appts/api1", [this, status, body](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock covers just the recording; the answer itself needs no shared state, as
                // status and body were copied into the handler.
                std::lock_guard<std::mutex> lock(mutex);
                bodies.push_back(req.body);
                queries.push_back(req.get_param_value("vvv") + "|" + req.get_param_value("doaction") + "|" +
                                  req.get_param_value("build"));
            }
            res.status = status;
            res.set_content(body, "application/json");
        });
        ASSERT_TRUE(server.start());
        useServer(server);
    }

    // A server that holds every report until the test ends.
    void serveStalling() {
        closeAfterEachAnswer(server);
        server.Post("/appts/api1", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex);
            bodies.push_back(req.body);
            // Waiting gives up the mutex, so reportCount can still read the list meanwhile. The
            // predicate also covers a release that came before the wait began.
            wake.wait(lock, [this] { return released; });
            res.set_content("{}", "application/json");
        });
        ASSERT_TRUE(server.start());
        useServer(server);
    }

    // The data travels as a string containing JSON, not as a nested object: {"newhints":7} becomes
    // "{\"newhints\":7}" inside the envelope.
    static std::string envelope(const std::string& data) {
        return R"({"status":"success","d":)" + engine::jsonQuote(data) + "}";
    }

    // Ticks of 0.5 s until the report goes out; how many it took.
    int ticksUntilSent(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            sync->executeLogic(kTick);
            // The tick that sends the report is counted too. If the limit is reached without a
            // report, the result is -1, which no expected count can match.
            if (sync->isRequestPending()) return i;
        }
        return -1;
    }

    // Sends a report now and waits for its answer to be applied.
    void exchange() {
        sync->executeSync();
        // The answer is applied on this thread, so the queue has to be drained while waiting;
        // sleeping alone would never end the request.
        ASSERT_TRUE(drainUntil([this] { return !sync->isRequestPending(); }));
    }

    size_t reportCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return bodies.size();
    }

    SyncManager* sync = nullptr;
    int mainMenuOpened = 0;
    tessarine::test::HttpTestServer server;
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    std::vector<std::string> bodies;
    std::vector<std::string> queries;
};

TEST_F(SyncManagerTest, FirstReportLeavesTenSecondsAfterTheFirstTick) {
    serve(200, envelope("{}"));
    // A first tick of zero length must not send anything. The ten seconds then take 20 ticks of
    // 0.5.
    sync->executeLogic(0);
    EXPECT_FALSE(sync->isRequestPending());
    EXPECT_EQ(ticksUntilSent(), 20);
    EXPECT_FLOAT_EQ(sync->getCountdown(), 0.0f);
}

TEST_F(SyncManagerTest, NextReportAfterSixtySecondsOnSuccessAndThirtyOnFailure) {
    serve(200, envelope("{}"));
    exchange();
    EXPECT_FLOAT_EQ(sync->getCountdown(), 60.0f);
    EXPECT_EQ(ticksUntilSent(), 120);
    // The report sent by the ticks has to finish first, because a new one is not started while
    // another is pending.
    ASSERT_TRUE(drainUntil([this] { return !sync->isRequestPending(); }));

    // With the server stopped the next exchange fails, and the wait drops from 60 seconds to 30,
    // which is 60 ticks.
    server.stop();
    exchange();
    EXPECT_FLOAT_EQ(sync->getCountdown(), 30.0f);
    EXPECT_EQ(ticksUntilSent(), 60);
    ASSERT_TRUE(drainUntil([this] { return !sync->isRequestPending(); }));
}

TEST_F(SyncManagerTest, AtMostOneReportTravels) {
    serveStalling();
    sync->executeSync();
    ASSERT_TRUE(drainUntil([this] { return reportCount() == 1; }));
    // 200 ticks make 100 seconds, longer than the normal interval, so a timer that ignored the
    // pending report would have sent another.
    for (int i = 0; i < 200; ++i) sync->executeLogic(kTick);
    sync->executeSync();
    sync->executeSync();
    // The pause gives a second report time to reach the handler, which records it before it
    // stalls. Without the pause the count could be read too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(reportCount(), 1u);
    EXPECT_TRUE(sync->isRequestPending());
}

TEST_F(SyncManagerTest, AStalledServerIsAFailureAfterTheTimeout) {
    serveStalling();
    // The short limit keeps the test quick, and the exchange ends by running into it, since the
    // server never answers on its own.
    sync->setRequestTimeout(0.3);
    exchange();
    EXPECT_FLOAT_EQ(sync->getCountdown(), 30.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 42);
}

TEST_F(SyncManagerTest, ReportCarriesTheDataTextAsTheSingleValueOfD) {
    serve(200, envelope("{}"));
    // Level 3, experience 17 and 42 hints are all different, so swapped fields would be noticed in
    // v7, v8 and v9.
    PellamyGateway::gateway()->activeProfile_setLevel(3);
    PellamyGateway::gateway()->activeProfile_setLevelExperience(17);
    exchange();
    ASSERT_EQ(bodies.size(), 1u);
    const std::string& body = bodies[0];
    // The prefix has nine characters, with its "&" at index 6 and its second "=" at index 8. The
    // searches below start just behind those, at 7 and 9.
    ASSERT_EQ(body.rfind("a=sync&d=", 0), 0u) << body;
    // Only the one "&" and the two "=" of the envelope are raw.
    EXPECT_EQ(body.find('&', 7), std::string::npos) << body;
    EXPECT_EQ(body.find('=', 9), std::string::npos) << body;

    const std::string data = formValue(body, "d");
    const std::string userId = UserVarsManager::manager()->getUserId();
    const std::string expected = std::string("v1=") + kBundleId + "&v2=" + kVersion + "&v3=en&v4=linux&v5=" +
                                 morvane::Device::shared()->getDeviceId() + "&v6=" + userId +
                                 "&v7=3&v8=17&v9=42&v10=1";
    EXPECT_EQ(data, expected);
    ASSERT_EQ(queries.size(), 1u);
    // The first 11 characters are the version and the action with their separators; of the build
    // it is checked only that it is not empty.
    EXPECT_EQ(queries[0].substr(0, 11), "1.0.0|sync|");
    EXPECT_GT(queries[0].size(), 11u);
}

// Every kind of bad answer takes the failure path: the retry after 30 s and
// nothing the player owns changed.
TEST_F(SyncManagerTest, BadAnswersRetryAfterThirtySecondsAndChangeNothing) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // Where the body can carry it, the answer offers 7 hints, so a value that slipped through
    // would read 7 and not 42. The last row is well-formed JSON and is refused for its size.
    const Case cases[] = {
        {"server error", 500, envelope(R"({"newhints":7})")},
        {"not found", 404, envelope(R"({"newhints":7})")},
        {"garbage", 200, "<html>oops"},
        {"empty", 200, ""},
        {"status failed", 200, R"({"status":"failed","d":"{\"newhints\":7}"})"},
        {"no status", 200, R"({"d":"{\"newhints\":7}"})"},
        {"d is an object", 200, R"({"status":"success","d":{"newhints":7}})"},
        {"d is not json", 200, R"({"status":"success","d":"newhints=7"})"},
        {"d is an array", 200, R"({"status":"success","d":"[7]"})"},
        {"envelope is an array", 200, R"([{"status":"success"}])"},
        {"huge body", 200, envelope(R"({"newhints":7,"message":")" + std::string(200000, 'x') + R"("})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server lives for one row, so its handler may hold a reference to that row.
        tessarine::test::HttpTestServer caseServer;
        closeAfterEachAnswer(caseServer);
        caseServer.Post("/appts/api1", [&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        ASSERT_TRUE(caseServer.start());
        useServer(caseServer);
        sync->init();
        sync->setOnPlayerStateChanged([this] { ++mainMenuOpened; });
        exchange();
        EXPECT_FLOAT_EQ(sync->getCountdown(), 30.0f);
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 42);
        EXPECT_EQ(mainMenuOpened, 0);
        EXPECT_TRUE(bridge->callsOf("showMessage").empty());
    }
}

TEST_F(SyncManagerTest, ARefusingServerIsAFailure) {
    useRefusingServer();
    exchange();
    EXPECT_FLOAT_EQ(sync->getCountdown(), 30.0f);
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 42);
}

// The data object member by member, applied straight to the manager.
TEST_F(SyncManagerTest, EachAnswerFieldIsApplied) {
    struct Case {
        const char* data;
        int hints;
        float countdown;
        int mainMenu;
        const char* message;
    };
    // A countdown of 60 marks an accepted answer and 30 a refused one. Zero hints is a real
    // balance, while -1 leaves hints or timeout as they are and a timeout of 0 is ignored. An
    // unknown text in noads is skipped, but a value of the wrong type refuses everything, even a
    // valid newhints beside it, so the fields are checked before any is applied.
    const Case cases[] = {
        {R"({})", 42, 60, 0, nullptr},
        {R"({"timeout":300})", 42, 300, 0, nullptr},
        {R"({"timeout":0})", 42, 60, 0, nullptr},
        {R"({"timeout":-1})", 42, 60, 0, nullptr},
        {R"({"newhints":0})", 0, 60, 1, nullptr},
        {R"({"newhints":120})", 120, 60, 1, nullptr},
        {R"({"newhints":-1})", 42, 60, 0, nullptr},
        {R"({"noads":"yes"})", 42, 60, 0, nullptr},
        {R"({"noads":"on"})", 42, 60, 1, nullptr},
        {R"({"noads":"off"})", 42, 60, 1, nullptr},
        {R"({"message":"Hello"})", 42, 60, 0, "Hello"},
        {R"({"message":""})", 42, 60, 0, nullptr},
        {R"({"newhints":5,"timeout":90,"noads":"on","message":"Both"})", 5, 90, 1, "Both"},
        {R"({"unknown":[1,2]})", 42, 60, 0, nullptr},
        // Wrong types and numbers out of reason: the whole answer is refused.
        {R"({"newhints":"7"})", 42, 30, 0, nullptr},
        {R"({"newhints":2.5})", 42, 30, 0, nullptr},
        {R"({"newhints":-7})", 42, 30, 0, nullptr},
        {R"({"newhints":1e12})", 42, 30, 0, nullptr},
        {R"({"newhints":1e30})", 42, 30, 0, nullptr},
        {R"({"newhints":1000001})", 42, 30, 0, nullptr},
        {R"({"newhints":null})", 42, 30, 0, nullptr},
        {R"({"timeout":-30})", 42, 30, 0, nullptr},
        {R"({"timeout":1e9})", 42, 30, 0, nullptr},
        {R"({"timeout":"300"})", 42, 30, 0, nullptr},
        {R"({"noads":true})", 42, 30, 0, nullptr},
        {R"({"message":5})", 42, 30, 0, nullptr},
        {R"({"newhints":7,"message":{"text":"x"}})", 42, 30, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Without this the timeout of 300 from the second row would last into the following rows,
        // which expect 60.
        sync->init();
        UserVarsManager::manager()->setHintsCount(42);
        mainMenuOpened = 0;
        bridge->calls.clear();
        const auto data = engine::JsonDocument::parse(c.data);
        ASSERT_NE(data, nullptr);
        // The manager is handed a plain pointer, and the document stays owned by the local
        // variable for the length of the call.
        sync->executeSync_parseRespone(data.get());
        EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), c.hints);
        EXPECT_FLOAT_EQ(sync->getCountdown(), c.countdown);
        EXPECT_EQ(mainMenuOpened, c.mainMenu);
        const auto shown = bridge->callsOf("showMessage");
        if (c.message == nullptr) {
            EXPECT_TRUE(shown.empty());
        } else {
            // The check stops the test before the first element of an empty list could be read.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].args[0], c.message);
        }
    }
}

TEST_F(SyncManagerTest, ATimeoutLastsForLaterExchanges) {
    serve(200, envelope(R"({"timeout":300})"));
    exchange();
    EXPECT_FLOAT_EQ(sync->getSyncInterval(), 300.0f);
    server.stop();
    exchange();
    // A failure shortens just the next wait; the interval that the server set remains in force for
    // later successes.
    EXPECT_FLOAT_EQ(sync->getCountdown(), 30.0f);
    EXPECT_FLOAT_EQ(sync->getSyncInterval(), 300.0f);
}

TEST_F(SyncManagerTest, AGoodAnswerThroughTheServerSetsTheBalance) {
    serve(200, envelope(R"({"newhints":120,"message":"Hi"})"));
    exchange();
    EXPECT_EQ(UserVarsManager::manager()->getHintsCount(), 120);
    EXPECT_EQ(mainMenuOpened, 1);
    EXPECT_FLOAT_EQ(sync->getCountdown(), 60.0f);
}

}  // namespace
