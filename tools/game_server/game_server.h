#pragma once

// The local game server: the handler set that answers the game's own
// requests, to be installed on any cpp-httplib server (the executable's, or
// a test's on an ephemeral port).
//
//   POST /appts/?api=1.1&action=db        catalogue document of the body's "path"
//   POST /appts/api1?vvv=1.0.0&doaction=sync  the player report; a success
//                                          envelope carrying the configured answer
//   POST /appts/dealCross?vvv=1&action=sync   the current cross-promotion deal
//   GET  /appts/dealCross/banner/<file>    the deal's banner picture

#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace game_server {

struct Options {
    // Holds "local-db-" + path + ".json" for every list served.
    std::string dataDir;
    // Holds "deal.json" (the deal answer; "${SERVER}" in it becomes
    // publicUrl) and the banner files it names. No deal.json: no deal.
    std::string dealsDir;
    // The address the game reaches this server at, without a trailing "/".
    std::string publicUrl;
    // The data object answered to every player report; "{}" changes nothing.
    std::string syncAnswer = "{}";
};

class GameServer {
public:
    explicit GameServer(Options options);

    void install(httplib::Server& server);

    // A JSON object, or false with the reason in `error`.
    bool setSyncAnswer(const std::string& dataObjectJson, std::string* error = nullptr);

    // How many requests of each kind were answered, for logs and tests.
    int catalogueRequests() const;
    int syncReports() const;
    int dealRequests() const;

private:
    std::string catalogueAnswer(const std::string& body, int* status);
    std::string syncAnswer(const std::string& body, int* status);
    std::string dealAnswer();

    Options options_;
    mutable std::mutex mutex_;
    int catalogueRequests_ = 0;
    int syncReports_ = 0;
    int dealRequests_ = 0;
};

// The text of a file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string* text);

}  // namespace game_server
