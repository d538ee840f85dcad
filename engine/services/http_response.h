#pragma once

// The outcome of one HTTP transfer, handed to the request's callback on the
// main thread.

#include <memory>
#include <string>

namespace engine {

class HttpRequest;

struct HttpResponse {
    std::shared_ptr<HttpRequest> request;
    // True only for a completed transfer with a status below 400.
    bool succeeded = false;
    // The HTTP status; 0 when no answer arrived (refused, timed out, ...).
    long responseCode = 0;
    // The body as received, also for error statuses.
    std::string body;
    // Why the transfer failed; empty on success.
    std::string errorText;
};

}  // namespace engine
