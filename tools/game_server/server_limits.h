#pragma once

// What the local game server accepts from a client. It listens on 127.0.0.1
// only, but anything on the machine can talk to it: a request must not take
// its memory, its workers or its log.

#include <cstddef>
#include <ctime>
#include <string>

namespace httplib {
class Server;
}

namespace game_server {

struct Limits {
    // The game's largest request, a player report, is a few kilobytes.
    size_t maxPayloadBytes = 1024 * 1024;
    // A client that sends nothing for this long is dropped, so a slow
    // sender holds a worker for seconds, not for as long as it trickles.
    time_t readTimeoutSeconds = 2;
    time_t writeTimeoutSeconds = 5;
    time_t keepAliveSeconds = 2;
    // Each connection holds a worker while it is served; enough of them
    // that a handful of slow clients leave the rest to everyone else.
    size_t workers = 64;
};

// Sets the limits on `server` and refuses (416) a Range header asking for
// more than one range: each part repeats headers, so a thousand ranges of
// one byte turn a small request into a large answer.
void applyLimits(httplib::Server& server, const Limits& limits = Limits());

// `text` with control characters, DEL and backslash written as \xNN, so a
// request path cannot start a new line in the log or hide part of it.
std::string escapedForLog(const std::string& text);

}  // namespace game_server
