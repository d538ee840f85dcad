// tessarine-server: the game server for development, on 127.0.0.1 only.
//
//   tessarine-server [--port N] [--data DIR] [--deals DIR] [--sync-answer FILE]

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <httplib.h>

#include "engine/base/number_text.h"
#include "tools/game_server/game_server.h"
#include "tools/game_server/server_limits.h"

namespace {

// A signal handler receives nothing but the signal number, so it can reach the server only through
// a global. It is null until main has a server ready to be stopped.
httplib::Server* runningServer = nullptr;

void stopOnSignal(int) {
    if (runningServer) runningServer->stop();
}

// Returns the exit code for a wrong command line, so that main can report and leave in one
// statement. The help option prints the same text but ignores this code and exits with 0.
int usage(const char* why) {
    std::cerr << "tessarine-server: " << why << "\n"
              << "usage: tessarine-server [--port N] [--data DIR] [--deals DIR] [--sync-answer FILE]\n"
              << "  --port N            port on 127.0.0.1 (default 8080; 0 picks a free one)\n"
              << "  --data DIR          catalogue documents local-db-<path>.json (default " << TESSARINE_SERVER_DATA_DIR
              << ")\n"
              << "  --deals DIR         deal.json and its banners (default " << TESSARINE_DEALS_DIR << ")\n"
              << "  --sync-answer FILE  JSON object answered to every player report (default {})\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    game_server::Options options;
    options.dataDir = TESSARINE_SERVER_DATA_DIR;
    options.dealsDir = TESSARINE_DEALS_DIR;
    std::string syncAnswerFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage("the local game server");
            return 0;
        }
        // Apart from help, each option takes a value, so this is tested before the name is looked
        // at. An unknown option in last place is therefore reported as lacking its value.
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--port") {
            const std::optional<long long> parsed = engine::parseInteger(value);
            // The range is checked on the wide integer before it is narrowed: 65536 is refused
            // here, while 0 passes and asks for a free port.
            if (!parsed || *parsed < 0 || *parsed > 65535) return usage("bad port");
            port = static_cast<int>(*parsed);
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--deals") {
            options.dealsDir = value;
        } else if (arg == "--sync-answer") {
            syncAnswerFile = value;
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }

    httplib::Server server;
    // The limits include the factory for the worker pool, which is called when listening starts,
    // so they have to be set before that.
    game_server::applyLimits(server);
    // Both ways of binding end in one number: the port really in use, or a value below 1 on
    // failure. With port 0 the number is known only after binding.
    const int bound =
        port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "tessarine-server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // This must follow the binding and precede the construction below: the address needs the real
    // port, and the game server keeps its own copy of the options.
    options.publicUrl = "http://127.0.0.1:" + std::to_string(bound);
    game_server::GameServer game(options);
    // The answer goes through setSyncAnswer and not through the options, so that a file without a
    // JSON object stops the program before it serves anything.
    if (!syncAnswerFile.empty()) {
        std::string text, error;
        if (!game_server::readWholeFile(syncAnswerFile, &text)) {
            std::cerr << "tessarine-server: cannot read " << syncAnswerFile << "\n";
            return 1;
        }
        if (!game.setSyncAnswer(text, &error)) {
            std::cerr << "tessarine-server: " << syncAnswerFile << ": " << error << "\n";
            return 1;
        }
    }
    game.install(server);
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::cout << game_server::escapedForLog(req.method) << " " << game_server::escapedForLog(req.path) << " -> "
                  << res.status << std::endl;
    });

    // The pointer is set before the handlers are registered; the other way round, a signal
    // arriving in between would find null and be ignored.
    runningServer = &server;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    // The first line tells a script where to send the game.
    std::cout << "listening on " << options.publicUrl << std::endl;
    // Blocks until the signal handler stops the server.
    server.listen_after_bind();
    return 0;
}
