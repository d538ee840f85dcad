/*
 * Builds requests through `create`, which uses new because std::make_shared cannot reach the
 * private constructor.
 */
#include "engine/services/http_request.h"

namespace engine {

std::shared_ptr<HttpRequest> HttpRequest::create(const std::string& url, Method method) {
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    request->url_ = url;
    request->method_ = method;
    return request;
}

}  // namespace engine
