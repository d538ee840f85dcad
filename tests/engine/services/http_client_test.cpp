/*
 * Checks the HTTP client against a small server run inside the test. The client works in the
 * background and passes each answer through the main-thread queue, so a callback runs only when
 * the test drains that queue. Most tests use a helper that sends one request, drains until the
 * answer comes and checks that it came at most once. Others send by hand to look at threads,
 * cancelling or many requests at once. The client and the queue are shared by the process, so
 * tear-down has to leave both empty.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/base/main_thread_queue.h"
#include "engine/services/http_client.h"
#include "tests/support/http_test_server.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using tessarine::test::drainMainThreadUntil;
using tessarine::test::HttpTestServer;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // All routes are registered before the server starts and the tests ask for its address.
    void SetUp() override {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"status\":\"success\"}", "application/json");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("X-Tag"), "text/plain");
        });
        // The body claims success while the status is 500, so a client that judged by the body
        // would be caught.
        server_.Post("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"status\":\"success\",\"list\":[]}", "application/json");
        });
        // Polls every 5 ms until the test releases it, or for 10 seconds at most so that a broken
        // test cannot hang. The flag set afterwards tells whether the server ever got to answer.
        // Both flags are atomic because this runs on a server thread.
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Held until the test ends, well past the request's timeout.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!released_ && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            stallAnswered_ = true;
            res.set_content("late", "text/plain");
        });
        // Redirects to a local file, which the client must refuse to follow.
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        ASSERT_TRUE(server_.start());
    }
    // The order matters: releasing the stalled handler lets the server finish, shutting down the
    // client stops new answers from being queued, and the last drain empties what was already
    // there, so nothing reaches the next test.
    void TearDown() override {
        released_ = true;
        HttpClient::instance().shutdown();
        engine::MainThreadQueue::instance().drain();
    }

    // Sends and waits for the callback; nullopt when it never came.
    std::optional<HttpResponse> exchange(std::shared_ptr<HttpRequest> request) {
        std::optional<HttpResponse> result;
        int calls = 0;
        // Runs on this thread from inside the drain, so result and calls need no lock.
        request->setResponseCallback([&](const HttpResponse& response) {
            result = response;
            ++calls;
        });
        EXPECT_TRUE(HttpClient::instance().send(request));
        const bool arrived = drainMainThreadUntil([&] { return calls > 0; });
        // The loop above stops at the first callback. Draining once more gives a wrongly repeated
        // one the chance to be counted.
        engine::MainThreadQueue::instance().drain();
        EXPECT_LE(calls, 1);
        return arrived ? result : std::nullopt;
    }

    HttpTestServer server_;
    std::atomic<bool> released_{false};
    std::atomic<bool> stallAnswered_{false};
};

TEST_F(HttpClientTest, GetDeliversTheBodyOnTheMainThread) {
    auto request = HttpRequest::create(server_.url("/hello"));
    request->setTag("greeting");
    // The test thread drains the queue, so it plays the part of the main thread here.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id callbackThread;
    std::optional<HttpResponse> response;
    request->setResponseCallback([&](const HttpResponse& r) {
        callbackThread = std::this_thread::get_id();
        // Copies the response, since the reference is meant for the duration of the callback and
        // the checks come later.
        response = r;
    });
    ASSERT_TRUE(HttpClient::instance().send(request));
    ASSERT_TRUE(drainMainThreadUntil([&] { return response.has_value(); }));
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_TRUE(response->succeeded);
    EXPECT_EQ(response->responseCode, 200);
    EXPECT_EQ(response->body, "{\"status\":\"success\"}");
    // The response carries the very request that was sent, compared by pointer, so a caller can
    // read its tag to know which answer this is.
    EXPECT_EQ(response->request, request);
    EXPECT_EQ(response->request->getTag(), "greeting");
    EXPECT_TRUE(response->errorText.empty());
}

// The echo route returns the body, a bar and the X-Tag header. The body contains a raw space and
// ampersands, so any encoding or trimming on the way would break the comparison.
TEST_F(HttpClientTest, PostSendsBodyAndHeadersAsTheyAre) {
    auto request = HttpRequest::create(server_.url("/echo?api=1.1&action=db"), HttpRequest::Method::Post);
    const std::string body = "path=online&platform=linux&lang=en&typeum=p&appstore=gp&raw=a b&c";
    request->setBody(body);
    // The header is one string with name and value; the server must see the value as seven,
    // without the space after the colon.
    request->addHeader("X-Tag: seven");
    const std::optional<HttpResponse> response = exchange(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->succeeded);
    EXPECT_EQ(response->body, body + "|seven");
}

// When the server answered, its status and body stay available even though the request failed.
// When no answer was received, the code is 0 and the body is empty. Both kinds must carry an error
// text.
TEST_F(HttpClientTest, FailuresKeepWhatIsKnown) {
    const struct {
        const char* name;
        std::string url;
        HttpRequest::Method method;
        long code;
        const char* body;
    } cases[] = {
        {"server error", server_.url("/broken"), HttpRequest::Method::Post, 500, "{\"status\":\"success\",\"list\":[]}"},
        {"not found", server_.url("/nowhere"), HttpRequest::Method::Get, 404, nullptr},
        {"refused", "http://127.0.0.1:" + std::to_string(tessarine::test::unusedLocalPort()) + "/x",
         HttpRequest::Method::Get, 0, ""},
        {"unsupported scheme", "file:///etc/hostname", HttpRequest::Method::Get, 0, ""},
        {"redirect to another scheme", server_.url("/to-file"), HttpRequest::Method::Get, 302, nullptr},
        {"empty address", "", HttpRequest::Method::Get, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequest::create(c.url, c.method);
        // Keeps a case that should fail quickly from holding up the test if the connection hangs
        // instead.
        request->setConnectTimeout(2.0);
        request->setTimeout(5.0);
        const std::optional<HttpResponse> response = exchange(request);
        ASSERT_TRUE(response.has_value());
        EXPECT_FALSE(response->succeeded);
        EXPECT_EQ(response->responseCode, c.code);
        EXPECT_FALSE(response->errorText.empty());
        // A null body in the table means that the text is the server library's own and is not
        // checked.
        if (c.body) {
            EXPECT_EQ(response->body, c.body);
        }
    }
}

TEST_F(HttpClientTest, StalledServerEndsInFailureWhenTheTimeoutIsUp) {
    auto request = HttpRequest::create(server_.url("/stall"));
    // 0.3 seconds is far below the 10 seconds the handler may hold the request, so the timeout is
    // what ends it. No status line has arrived by then, hence code 0.
    request->setTimeout(0.3);
    const std::optional<HttpResponse> response = exchange(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->responseCode, 0);
    EXPECT_FALSE(response->errorText.empty());
}

// Covers two moments: one request is cancelled right after sending, the other once its transfer
// has had time to start. Both callbacks raise the same counter, which must stay at zero.
TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
    int cancelledCalls = 0;
    auto cancelled = HttpRequest::create(server_.url("/hello"));
    cancelled->setResponseCallback([&](const HttpResponse&) { ++cancelledCalls; });
    auto stalled = HttpRequest::create(server_.url("/stall"));
    stalled->setResponseCallback([&](const HttpResponse&) { ++cancelledCalls; });
    // A later request on the same client shows when the earlier ones are done.
    bool laterDone = false;
    auto later = HttpRequest::create(server_.url("/hello"));
    later->setResponseCallback([&](const HttpResponse&) { laterDone = true; });

    ASSERT_TRUE(HttpClient::instance().send(cancelled));
    ASSERT_TRUE(HttpClient::instance().send(stalled));
    cancelled->cancel();
    // Cancelling a transfer under way stops it instead of waiting on the server.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stalled->cancel();
    ASSERT_TRUE(HttpClient::instance().send(later));
    // Waiting for the count to reach zero as well makes sure the cancelled requests are finished,
    // not merely overtaken by the later one.
    ASSERT_TRUE(drainMainThreadUntil([&] { return laterDone && HttpClient::instance().pendingCount() == 0; }));
    // A callback queued by mistake would run here, before the counter is checked.
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(cancelledCalls, 0);
    // The stalled transfer ended while the server was still holding it.
    EXPECT_FALSE(stallAnswered_.load());
}

// The callback is cleared after sending but before the queue is drained, so the answer may already
// be on its way. It must look for the callback at delivery time.
TEST_F(HttpClientTest, AnEmptiedCallbackMakesTheAnswerReachNobody) {
    int calls = 0;
    auto request = HttpRequest::create(server_.url("/hello"));
    request->setResponseCallback([&](const HttpResponse&) { ++calls; });
    ASSERT_TRUE(HttpClient::instance().send(request));
    request->setResponseCallback(nullptr);
    // No callback can signal the end here, so the test waits for the number of pending requests
    // instead.
    ASSERT_TRUE(drainMainThreadUntil([&] { return HttpClient::instance().pendingCount() == 0; }));
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, OversizedBodyFailsInsteadOfFillingMemory) {
    auto request = HttpRequest::create(server_.url("/hello"));
    // The body of this route is 20 bytes, so a limit of 4 is passed at once.
    request->setMaxResponseBytes(4);
    const std::optional<HttpResponse> response = exchange(request);
    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->succeeded);
    // Pins one word of the message, so that a failure for another reason does not pass as this
    // one.
    EXPECT_NE(response->errorText.find("larger"), std::string::npos);
}

// Odd numbers ask for a page that exists and even ones for a missing page, so an answer delivered
// to the wrong request shows as a wrong success flag.
TEST_F(HttpClientTest, ManyRequestsEachGetExactlyOneCallback) {
    constexpr int kRequests = 24;
    std::vector<int> calls(kRequests, 0);
    int done = 0;
    for (int i = 0; i < kRequests; ++i) {
        auto request = HttpRequest::create(server_.url(i % 2 ? "/hello" : "/nowhere"));
        // The index is captured by value because each callback runs after the loop has moved on;
        // the counters are shared by reference.
        request->setResponseCallback([&calls, &done, i](const HttpResponse& response) {
            EXPECT_EQ(response.succeeded, i % 2 == 1);
            ++calls[i];
            ++done;
        });
        ASSERT_TRUE(HttpClient::instance().send(request));
    }
    ASSERT_TRUE(drainMainThreadUntil([&] { return done == kRequests; }));
    engine::MainThreadQueue::instance().drain();
    // A total of 24 could hide one request answered twice and another not at all, so each slot is
    // compared on its own.
    EXPECT_EQ(calls, std::vector<int>(kRequests, 1));
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
}

TEST_F(HttpClientTest, ShutdownJoinsAndALaterSendStartsAgain) {
    // Shutting down before anything was sent in this test must do no harm, and the exchange below
    // shows that the next send brings the client back to work.
    HttpClient::instance().shutdown();
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
    // A null request is refused with false instead of being queued.
    EXPECT_FALSE(HttpClient::instance().send(nullptr));
    const std::optional<HttpResponse> response = exchange(HttpRequest::create(server_.url("/hello")));
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->succeeded);
}

}  // namespace
