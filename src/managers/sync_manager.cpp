/*
 * Runs a countdown that posts the player's state to the server and applies what comes back.
 * executeLogic ticks it, executeSync sends one request at a time, and the completion handler
 * passes the answer through validateResponseAndCreateDataJson to executeSync_parseRespone. That
 * last step starts the countdown again, with the sync interval after a good answer and the retry
 * interval otherwise, so every outcome has to reach it. Once the countdown has fired it rests at 0
 * until then.
 */
#include "managers/sync_manager.h"

#include <algorithm>
#include <cmath>

#include "app/app_config.h"
#include "engine/base/log.h"
#include "engine/services/http_client.h"
#include "engine/services/http_request.h"
#include "engine/services/json.h"
#include "gateways/pellamy_gateway.h"
#include "lib/application.h"
#include "lib/device.h"
#include "lib/form_encoding.h"
#include "lib/form_encoding.h"
#include "lib/helper.h"
#include "managers/options_manager.h"
#include "managers/user_vars_manager.h"

namespace {

constexpr const char* kLogTag = "sync";
constexpr const char* kReportPath = "/appts/api1?vvv=1.0.0";
constexpr const char* kActionSync = "sync";
// The documented "no change" of the number members.
constexpr double kAbsentNumber = -1.0;

// A number member: nullopt when absent, false in `ok` when it is there but no
// finite number.
std::optional<double> numberMember(const engine::JsonValue& data, const char* key, bool& ok) {
    // ok is cleared here but never set, so readAnswer can pass one flag through several reads and
    // test it once. An absent member leaves it as it is.
    const std::optional<engine::JsonValue> member = data.get(key);
    if (!member) return std::nullopt;
    const std::optional<double> number = member->asDouble();
    if (!number || !std::isfinite(*number)) {
        ok = false;
        return std::nullopt;
    }
    return number;
}

// A text member: empty when absent, false in `ok` when it is not a string.
std::string stringMember(const engine::JsonValue& data, const char* key, bool& ok) {
    const std::optional<engine::JsonValue> member = data.get(key);
    if (!member) return std::string();
    const std::optional<std::string> text = member->asString();
    if (!text) {
        ok = false;
        return std::string();
    }
    return *text;
}

}  // namespace

SyncManager* SyncManager::manager() {
    static SyncManager* const instance = [] {
        auto* made = new SyncManager();
        made->init();
        return made;
    }();
    return instance;
}

void SyncManager::init() {
    // Cut the callback first: dropping this pointer need not stop a request already sent, and its
    // late answer would overwrite the fresh countdown.
    if (request_) request_->setResponseCallback(nullptr);
    request_.reset();
    requestTimeout_ = kRequestTimeoutSeconds;
    syncInterval_ = kSyncIntervalSeconds;
    retryInterval_ = kRetryIntervalSeconds;
    countdown_ = kFirstReportSeconds;
}

void SyncManager::executeLogic(float dt) {
    // 0 means idle, waiting for an answer to start the next round. The negated test also returns
    // on NaN, which a plain <= 0 would let through.
    if (!(countdown_ > 0.0f)) return;
    countdown_ -= dt;
    if (countdown_ <= 0.0f) {
        // Zeroed before the call, so that a countdown set during it is not overwritten. From 0.5 a
        // tick of 1 gives -0.5, which ends here as 0.
        countdown_ = 0.0f;
        executeSync();
    }
}

void SyncManager::executeSync() {
    // The request already out will set the countdown when it completes, so nothing is lost by
    // returning.
    if (request_) return;
    request_ = getHttpRequest(kActionSync, getBaseQuery(), [this](const engine::HttpResponse& response) {
        executeSync_onHttpRequestCompleted(response);
    });
}

std::string SyncManager::getBaseQuery() const {
    auto* app = morvane::Application::shared();
    PellamyGateway* profile = PellamyGateway::gateway();
    UserVarsManager* vars = UserVarsManager::manager();
    return "v1=" + app->getApplicationBundleId() + "&v2=" + app->getApplicationVersion() +
           "&v3=" + OptionsManager::manager()->getLangCode() + "&v4=" + morvane::Helper::getTargetPlatformName() +
           "&v5=" + morvane::Device::shared()->getDeviceId() + "&v6=" + vars->getUserId() +
           "&v7=" + std::to_string(profile->activeProfile_getLevel()) +
           "&v8=" + std::to_string(profile->activeProfile_getLevelExperience()) +
           "&v9=" + std::to_string(vars->getHintsCount()) + "&v10=" + (vars->isNoAdsEnabled() ? "1" : "0");
}

std::shared_ptr<engine::HttpRequest> SyncManager::getHttpRequest(
    const std::string& action, const std::string& data, std::function<void(const engine::HttpResponse&)> handler) {
    const std::string url = AppConfig::getServerUrl() + kReportPath + "&doaction=" + action +
                            "&build=" + morvane::Helper::getRandString();
    auto request = engine::HttpRequest::create(url, engine::HttpRequest::Method::Post);
    request->setBody(packPostRequestAndSignIt(data, action));
    request->setTimeout(requestTimeout_);
    // Connecting may not outlast the whole request: with a limit of 10, a connect timeout of 30
    // becomes 10 and one of 5 stays.
    request->setConnectTimeout(std::min(request->getConnectTimeout(), requestTimeout_));
    request->setMaxResponseBytes(kMaxAnswerBytes);
    request->setResponseCallback(std::move(handler));
    engine::HttpClient::instance().send(request);
    return request;
}

std::string SyncManager::packPostRequestAndSignIt(const std::string& data, const std::string& action) {
    return morvane::FormEncoding::body({{"a", action}, {"d", data}});
}

void SyncManager::executeSync_onHttpRequestCompleted(const engine::HttpResponse& response) {
    // Released before the answer is handled, since onPlayerStateChanged_ may tick the schedule and
    // executeSync does nothing while request_ is set.
    request_.reset();
    if (!response.succeeded || response.responseCode != 200) {
        executeSync_parseRespone(nullptr);
        return;
    }
    const std::shared_ptr<engine::JsonDocument> envelope = engine::JsonDocument::parse(response.body);
    const std::shared_ptr<engine::JsonDocument> data = validateResponseAndCreateDataJson(envelope.get());
    executeSync_parseRespone(data.get());
}

// The envelope needs status success and a member d whose text is itself JSON, such as
// {"newhints":12}, which is parsed in a second pass. A failure at either level gives null, and the
// caller then arms the retry.
std::shared_ptr<engine::JsonDocument> SyncManager::validateResponseAndCreateDataJson(
    const engine::JsonDocument* envelope) {
    if (envelope == nullptr) return nullptr;
    const engine::JsonValue root = envelope->root();
    if (!root.isObject() || root.getString("status", "failed") != "success") return nullptr;
    // A document inside a string: an object in its place is no answer.
    const std::optional<engine::JsonValue> d = root.get("d");
    if (!d || !d->isString()) return nullptr;
    std::shared_ptr<engine::JsonDocument> data = engine::JsonDocument::parse(*d->asString());
    if (data == nullptr || !data->root().isObject()) return nullptr;
    return data;
}

std::optional<SyncAnswer> SyncManager::readAnswer(const engine::JsonValue& data) {
    if (!data.isObject()) return std::nullopt;
    bool ok = true;
    SyncAnswer answer;
    // -1 or an absent member leaves the balance alone, 0 sets it to zero, and 12.5 or -2 makes the
    // whole answer invalid.
    if (const std::optional<double> hints = numberMember(data, "newhints", ok); hints && *hints != kAbsentNumber) {
        // A balance is a whole, non-negative number of stars.
        if (*hints < 0 || *hints > kMaxNewHints || std::floor(*hints) != *hints) return std::nullopt;
        answer.newHints = static_cast<int>(*hints);
    }
    // 0 also means no change here. As an interval it would set the countdown to 0, which
    // executeLogic takes as idle, and the reports would stop.
    if (const std::optional<double> timeout = numberMember(data, "timeout", ok);
        timeout && *timeout != kAbsentNumber && *timeout != 0.0) {
        if (*timeout < 0 || *timeout > kMaxTimeoutSeconds) return std::nullopt;
        answer.timeout = static_cast<float>(*timeout);
    }
    const std::string noads = stringMember(data, "noads", ok);
    answer.noAdsChanged = noads == "on" || noads == "off";
    answer.message = stringMember(data, "message", ok);
    // A wrongly typed member reads as absent above, so without this test a text in newhints would
    // pass for no change. One bad member rejects the whole answer.
    if (!ok) return std::nullopt;
    return answer;
}

void SyncManager::executeSync_parseRespone(const engine::JsonDocument* data) {
    // Missing data and an invalid answer both end in a retry with nothing applied; only the second
    // is logged.
    const std::optional<SyncAnswer> answer = data != nullptr ? readAnswer(data->root()) : std::nullopt;
    if (!answer) {
        if (data != nullptr) engine::logTagged(kLogTag, "the answer does not read; it is ignored");
        countdown_ = retryInterval_;
        return;
    }
    bool changed = false;
    if (answer->newHints) {
        UserVarsManager::manager()->setHintsCount(*answer->newHints);
        changed = true;
    }
    // Stays in force for later rounds until another answer or init changes it, and must be set
    // before the countdown takes it below.
    if (answer->timeout) syncInterval_ = *answer->timeout;
    if (answer->noAdsChanged) changed = true;
    if (!answer->message.empty()) morvane::Application::shared()->showMessage(answer->message);
    countdown_ = syncInterval_;
    // Last: opening the main menu may tick this schedule again.
    if (changed && onPlayerStateChanged_) onPlayerStateChanged_();
}
