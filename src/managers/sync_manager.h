#pragma once

// The player report to the game server. Every shown screen ticks the one
// schedule here twice a second; the first report leaves ten seconds after the
// first screen, the next one a minute after a good answer (or whatever the
// server asked for) and half a minute after anything else. At most one
// report travels at a time.
//
// The server may set the star balance, announce a change of the no-ads
// state, change the interval and show a notice. An answer that is not what
// it should be in every field changes nothing and counts as a failure, so a
// broken or hostile server can never touch what the player owns.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class HttpRequest;
class JsonDocument;
class JsonValue;
struct HttpResponse;
}  // namespace engine

// What a well-formed answer asks for; absent members ask for nothing.
struct SyncAnswer {
    std::optional<int> newHints;
    std::optional<float> timeout;
    bool noAdsChanged = false;
    std::string message;
};

class SyncManager {
public:
    static constexpr float kFirstReportSeconds = 10.0f;
    static constexpr float kSyncIntervalSeconds = 60.0f;
    static constexpr float kRetryIntervalSeconds = 30.0f;
    // A report that has not come back by then is a failed one.
    static constexpr double kRequestTimeoutSeconds = 20.0;
    // The answer is a few hundred bytes; a larger body is no answer.
    static constexpr size_t kMaxAnswerBytes = 64u * 1024u;
    // Limits of the values a server may hand out.
    static constexpr int kMaxNewHints = 1000000;
    static constexpr float kMaxTimeoutSeconds = 86400.0f;

    static SyncManager* manager();

    // Countdown 10 s, intervals 60 s and 30 s; a report still travelling is
    // forgotten (its answer reaches nobody).
    void init();

    // One tick of the schedule: dt 0 on a screen's entry, then the time since
    // the last tick.
    void executeLogic(float dt);
    // Sends the report unless one is under way.
    void executeSync();

    // "v1=...&v2=...&...&v10=..." before encoding.
    std::string getBaseQuery() const;
    std::shared_ptr<engine::HttpRequest> getHttpRequest(const std::string& action, const std::string& data,
                                                        std::function<void(const engine::HttpResponse&)> handler);
    // "a=" + action + "&d=" + the data text percent-encoded, so that it
    // arrives as the one value of "d".
    static std::string packPostRequestAndSignIt(const std::string& data, const std::string& action);

    void executeSync_onHttpRequestCompleted(const engine::HttpResponse& response);
    // The data object when the envelope says "success" and its "d" is a
    // string holding a JSON object; null otherwise.
    static std::shared_ptr<engine::JsonDocument> validateResponseAndCreateDataJson(
        const engine::JsonDocument* envelope);
    // Every member of the right type and within its limits, or nothing.
    static std::optional<SyncAnswer> readAnswer(const engine::JsonValue& data);
    // Null, or a data object that does not read: the retry interval.
    void executeSync_parseRespone(const engine::JsonDocument* data);

    // What opens the main menu when the server changed the balance or the
    // no-ads state, so that every screen shows the new values.
    void setOnPlayerStateChanged(std::function<void()> callback) { onPlayerStateChanged_ = std::move(callback); }

    // How long a report may take before it counts as failed.
    void setRequestTimeout(double seconds) { requestTimeout_ = seconds; }

    float getCountdown() const { return countdown_; }
    float getSyncInterval() const { return syncInterval_; }
    float getRetryInterval() const { return retryInterval_; }
    bool isRequestPending() const { return request_ != nullptr; }

    SyncManager(const SyncManager&) = delete;
    SyncManager& operator=(const SyncManager&) = delete;

private:
    SyncManager() = default;

    float syncInterval_ = kSyncIntervalSeconds;
    float retryInterval_ = kRetryIntervalSeconds;
    float countdown_ = kFirstReportSeconds;
    double requestTimeout_ = kRequestTimeoutSeconds;
    std::shared_ptr<engine::HttpRequest> request_;
    std::function<void()> onPlayerStateChanged_;
};
