#pragma once

// One HTTP request. Built and sent on the main thread; the client copies
// what it needs when the request is sent, so later changes (a new callback,
// a cancel) never race the transfer. The callback runs on the main thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/http_response.h"

namespace engine {

class HttpRequest {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(const HttpResponse&)>;

    static std::shared_ptr<HttpRequest> create(const std::string& url = std::string(), Method method = Method::Get);

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setMethod(Method method) { method_ = method; }
    Method getMethod() const { return method_; }
    // Sent as it is (POST only).
    void setBody(const std::string& body) { body_ = body; }
    const std::string& getBody() const { return body_; }
    // Whole header lines, "Name: value".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    void addHeader(const std::string& header) { headers_.push_back(header); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // Seconds. A stalled server ends the transfer when the total time is up.
    void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double getConnectTimeout() const { return connectTimeout_; }
    void setTimeout(double seconds) { timeout_ = seconds; }
    double getTimeout() const { return timeout_; }
    // Bodies beyond this many bytes fail the transfer instead of filling memory.
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    // Main thread only; an empty callback makes the answer reach nobody.
    void setResponseCallback(Callback callback) { callback_ = std::move(callback); }
    const Callback& getResponseCallback() const { return callback_; }

    // The callback will not run, and a transfer under way is stopped early.
    // Safe from any thread.
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

private:
    HttpRequest() = default;

    std::string url_;
    Method method_ = Method::Get;
    std::string body_;
    std::vector<std::string> headers_;
    std::string tag_;
    double connectTimeout_ = 10.0;
    double timeout_ = 30.0;
    size_t maxResponseBytes_ = 32u * 1024u * 1024u;
    Callback callback_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace engine
