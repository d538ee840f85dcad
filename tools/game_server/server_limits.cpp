/*
 * Bounds what one client can use up by configuring the server before it listens, and makes request
 * text printable on one log line.
 */
#include "tools/game_server/server_limits.h"

#include <httplib.h>

namespace game_server {

void applyLimits(httplib::Server& server, const Limits& limits) {
    server.set_payload_max_length(limits.maxPayloadBytes);
    server.set_read_timeout(limits.readTimeoutSeconds, 0);
    server.set_write_timeout(limits.writeTimeoutSeconds, 0);
    server.set_keep_alive_timeout(limits.keepAliveSeconds);
    const size_t workers = limits.workers;
    // The count is copied into the lambda because the server calls it later, when a default Limits
    // argument no longer exists. The server takes ownership of the pool.
    server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.has_header("Range") && req.get_header_value("Range").find(',') != std::string::npos) {
            res.status = 416;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

std::string escapedForLog(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control characters. A
        // newline becomes \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || byte == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace game_server
