/*
 * Game requests are answered from files read afresh each time and from one configured report
 * answer held in memory. The installed handlers check the query first; the private methods then
 * build the JSON text, and those that can refuse a request change the status through a pointer.
 * Handlers run on the server's worker threads, so the mutex guards the counters and the configured
 * answer. The folders and the public address stay as they were at construction and are read
 * without it.
 */
#include "tools/game_server/game_server.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include <httplib.h>

#include "engine/services/json.h"
#include "engine/services/json_quote.h"
#include "tools/game_server/form_fields.h"

namespace game_server {

namespace {

const char* const kJson = "application/json";

std::string failed(const std::string& why) { return "{\"status\":\"failed\",\"error\":" + engine::jsonQuote(why) + "}"; }

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool hasQuery(const httplib::Request& req, const char* key, const char* value) {
    return req.has_param(key) && req.get_param_value(key) == value;
}

}  // namespace

bool readWholeFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit on the buffer, not on the input stream, so it counts as read
    // and gives an empty text.
    buffer << in.rdbuf();
    *text = buffer.str();
    return !in.bad();
}

GameServer::GameServer(Options options) : options_(std::move(options)) {}

// Parsing happens before the lock is taken, so requests wait only for the assignment. On failure
// the previous answer stays in force, and the reason is written only if the caller passed a place
// for it.
bool GameServer::setSyncAnswer(const std::string& dataObjectJson, std::string* error) {
    const auto parsed = engine::JsonDocument::parse(dataObjectJson);
    if (!parsed || !parsed->root().isObject()) {
        if (error) *error = "the report answer must be a JSON object";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // What is kept is the parsed object written out again, not the caller's text, so its spacing
    // may differ from the file it came from.
    options_.syncAnswer = parsed->root().toJson();
    return true;
}

int GameServer::catalogueRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return catalogueRequests_;
}

int GameServer::syncReports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return syncReports_;
}

int GameServer::dealRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dealRequests_;
}

// The handlers capture this object by pointer, so it must outlive all serving done by the server
// they are installed on.
void GameServer::install(httplib::Server& server) {
    server.Post("/appts/", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string answer;
        if (!hasQuery(req, "api", "1.1") || !hasQuery(req, "action", "db")) {
            status = 400;
            answer = failed("unknown action");
        } else {
            answer = catalogueAnswer(req.body, &status);
        }
        res.status = status;
        res.set_content(answer, kJson);
    });
    server.Post("/appts/api1", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string answer;
        if (!hasQuery(req, "vvv", "1.0.0") || !hasQuery(req, "doaction", "sync")) {
            status = 400;
            answer = failed("unknown action");
        } else {
            answer = syncAnswer(req.body, &status);
        }
        res.status = status;
        res.set_content(answer, kJson);
    });
    server.Post("/appts/dealCross", [this](const httplib::Request& req, httplib::Response& res) {
        int status = 200;
        std::string answer;
        if (!hasQuery(req, "vvv", "1") || !hasQuery(req, "action", "sync")) {
            status = 400;
            answer = failed("unknown action");
        } else {
            answer = dealAnswer();
        }
        res.status = status;
        res.set_content(answer, kJson);
    });
    // The pattern itself keeps the name inside the deals folder.
    server.Get(R"(/appts/dealCross/banner/([A-Za-z0-9_-]+)\.(png|jpg))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   // Match 0 is the whole path; the groups of the pattern start at 1.
                   const std::string stem = req.matches[1];
                   const std::string extension = req.matches[2];
                   std::string bytes;
                   if (!readWholeFile(options_.dealsDir + "/" + stem + "." + extension, &bytes)) {
                       res.status = 404;
                       return;
                   }
                   res.set_content(bytes, extension == "png" ? "image/png" : "image/jpeg");
               });
}

std::string GameServer::catalogueAnswer(const std::string& body, int* status) {
    {
        // The request is counted before it is checked, so one that ends in 400 or 404 counts too.
        // The lock ends with this block: holding it while the file is read would make other
        // requests wait for the disk.
        std::lock_guard<std::mutex> lock(mutex_);
        ++catalogueRequests_;
    }
    const auto fields = parseFormFields(body);
    const auto path = fields.find("path");
    // The path names a file of ours: plain names only, never a way out of
    // the data folder.
    if (path == fields.end() || !isPlainName(path->second)) {
        *status = 400;
        return failed("bad list path");
    }
    std::string text;
    if (!readWholeFile(options_.dataDir + "/local-db-" + path->second + ".json", &text)) {
        *status = 404;
        return failed("no such list");
    }
    return text;
}

std::string GameServer::syncAnswer(const std::string& body, int* status) {
    const auto fields = parseFormFields(body);
    const auto action = fields.find("a");
    const auto data = fields.find("d");
    if (action == fields.end() || action->second != "sync" || data == fields.end()) {
        *status = 400;
        return failed("bad report");
    }
    // The data text arrives as one value; its own fields are v1..v10.
    const auto report = parseFormFields(data->second);
    // Only the presence of the first and last field is tested; the ones between them and all the
    // values go unexamined.
    if (report.find("v1") == report.end() || report.find("v10") == report.end()) {
        *status = 400;
        return failed("incomplete report");
    }
    // Unlike catalogue requests, reports are counted only once accepted. The lock is held to the
    // end because the answer text can be replaced by setSyncAnswer at the same time.
    std::lock_guard<std::mutex> lock(mutex_);
    ++syncReports_;
    // The object is sent as a quoted string, not as a nested object: the default gives "d":"{}",
    // so the receiver has to parse the value of "d" once more.
    return "{\"status\":\"success\",\"d\":" + engine::jsonQuote(options_.syncAnswer) + "}";
}

std::string GameServer::dealAnswer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++dealRequests_;
    }
    std::string text;
    // Having no deal is an ordinary answer with status 200, which is why this method takes no
    // status pointer. The request has been counted by then.
    if (!readWholeFile(options_.dealsDir + "/deal.json", &text)) return "{\"status\":\"nodeal\"}";
    return replaceAll(text, "${SERVER}", options_.publicUrl);
}

}  // namespace game_server
