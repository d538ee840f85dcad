// Catalogue documents: a "puzzles" list gives its entries; a "packs" list
// names pack files ("local-db-" + path + ".json") in the same folder, which
// are read in turn, so one root file reaches a whole collection.

#include "tools/validator/puzzle_sources.h"

#include "engine/base/log.h"

#include <simdjson.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

namespace validator {
namespace {

// The flag reports only whether the file could be opened, which tells a missing file from an empty
// one: both give an empty text.
std::string readWhole(const std::string& path, bool& ok) {
    std::ifstream f(path, std::ios::binary);
    ok = static_cast<bool>(f);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Without "/" and "." in the allowed set, the file name built from the path cannot leave the
// folder. Capitals are refused as well, so "Pack-1" fails at its first letter.
bool safePackPath(const std::string& path) {
    if (path.empty()) return false;
    return std::all_of(path.begin(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

}  // namespace

// Appends to the set and calls itself for each pack file. The origin labels problems and puzzle
// ids, and the visited list is null only for the outermost document. Reading goes on after most
// problems, so one run reports as many as it can; it gives up only where the entries could not be
// interpreted.
void readCatalogueText(const std::string& text, const std::string& origin, const std::string& folder,
                       PuzzleSet& into, std::vector<std::string>* visited) {
    auto problem = [&](const std::string& what) { into.problems.push_back(origin + ": " + what); };
    // Each level of the recursion needs its own parser. The list and the string views point into
    // the parser's memory, and parsing a pack with the same one would invalidate them while the
    // outer loop still runs.
    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    if (parser.parse(text).get(doc) != simdjson::SUCCESS || !doc.is_object()) {
        problem("not a JSON object");
        return;
    }
    std::string_view status, type;
    // A wrong status is only reported, but a wrong type ends the reading, since it decides what
    // the entries mean.
    if (doc["status"].get(status) != simdjson::SUCCESS || status != "success") problem("\"status\" is not \"success\"");
    if (doc["type"].get(type) != simdjson::SUCCESS || (type != "packs" && type != "puzzles")) {
        problem("\"type\" is neither \"packs\" nor \"puzzles\"");
        return;
    }
    simdjson::dom::array list;
    if (doc["list"].get(list) != simdjson::SUCCESS) {
        problem("no \"list\" array");
        return;
    }
    for (const char* member : {"titleEn", "titleRu"}) {
        std::string_view s;
        if (doc[member].get(s) != simdjson::SUCCESS || s.empty()) problem(std::string("missing \"") + member + "\"");
    }

    std::vector<std::string> ownVisited;
    if (!visited) visited = &ownVisited;
    size_t index = 0;
    for (simdjson::dom::element entry : list) {
        // Counts positions from 0, skipped entries included, so "entry 2" is the third in the
        // list.
        const std::string where = "entry " + std::to_string(index++);
        int64_t idx = 0;
        if (entry["idx"].get(idx) != simdjson::SUCCESS || idx == 0 || idx < std::numeric_limits<int>::min() ||
            idx > std::numeric_limits<int>::max()) {
            problem(where + ": missing, zero or out-of-range \"idx\"");
            continue;
        }
        if (type == "packs") {
            std::string_view path, nameEn, nameRu, icon;
            if (entry["path"].get(path) != simdjson::SUCCESS || !safePackPath(std::string(path))) {
                problem(where + ": \"path\" must be non-empty and of [a-z0-9-]");
                continue;
            }
            // Missing names or a missing icon are reported without skipping the pack, so its
            // puzzles are still read.
            if (entry["nameEn"].get(nameEn) != simdjson::SUCCESS || nameEn.empty() ||
                entry["nameRu"].get(nameRu) != simdjson::SUCCESS || nameRu.empty())
                problem(where + ": pack without both names");
            if (entry["icon"].get(icon) != simdjson::SUCCESS || icon.empty()) problem(where + ": pack without an icon");
            // Recorded before the visited check, so an entry whose file was already read still
            // contributes its number.
            into.packIdx.emplace_back(static_cast<long>(idx), origin);
            const std::string file = folder + "/local-db-" + std::string(path) + ".json";
            if (std::find(visited->begin(), visited->end(), file) != visited->end()) continue;
            // Marked before the file is read. If packs A and B name each other, B's entry for A is
            // found in the list and skipped; marking afterwards would recurse without end.
            visited->push_back(file);
            bool ok = false;
            const std::string packText = readWhole(file, ok);
            if (!ok) {
                problem(where + ": pack file " + file + " is missing");
                continue;
            }
            readCatalogueText(packText, file, folder, into, visited);
            continue;
        }
        Puzzle p;
        p.id = origin + "#" + std::to_string(idx);
        p.idx = static_cast<long>(idx);
        // A missing or non-integer "build" goes unreported. A value such as 0 is reported, yet the
        // puzzle is still added.
        int64_t width = 0, height = 0, build = 1;
        std::string_view sequence, tier;
        if (entry["width"].get(width) != simdjson::SUCCESS || entry["height"].get(height) != simdjson::SUCCESS ||
            entry["sequence"].get(sequence) != simdjson::SUCCESS) {
            problem(where + ": needs \"width\", \"height\" and \"sequence\"");
            continue;
        }
        // The game reads sizes as int and drops an entry whose size does not
        // fit one; narrowing here would pass what players never see.
        auto fitsInt = [](int64_t v) {
            return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        };
        if (!fitsInt(width) || !fitsInt(height)) {
            problem(where + ": \"width\" or \"height\" is out of range");
            continue;
        }
        if (entry["build"].get(build) == simdjson::SUCCESS && build < 1) problem(where + ": \"build\" below 1");
        if (entry["tier"].get(tier) == simdjson::SUCCESS) p.recordedTier = std::string(tier);
        p.width = static_cast<int>(width);
        p.height = static_cast<int>(height);
        // The sequence is copied out of the parser's memory, which ends with this call. Its length
        // is not compared with the size here: a 5 by 5 entry with 24 characters is added, so users
        // of the set must compare for themselves.
        p.solution = std::string(sequence);
        into.puzzles.push_back(std::move(p));
    }
}

void readPuzzleFile(const std::string& path, PuzzleSet& into) {
    bool ok = false;
    const std::string text = readWhole(path, ok);
    if (!ok) {
        into.problems.push_back(path + ": cannot be read");
        engine::logTagged("validator", "cannot read " + path);
        return;
    }
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        // The length is tested first because the subtraction is unsigned and would wrap for a path
        // shorter than the extension. Case matters: "a.JSON" counts as an unknown kind.
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".json")) {
        const auto slash = path.find_last_of('/');
        // Packs are looked for beside the file: "lists/a.json" gives "lists" and "a.json" gives
        // ".". For "/a.json" the folder is empty, and the "/" added to each pack name still leads
        // to the root.
        readCatalogueText(text, path, slash == std::string::npos ? "." : path.substr(0, slash), into);
    } else if (endsWith(".non")) {
        readNonText(text, path, into);
    } else if (endsWith(".txt")) {
        readSourceText(text, path, into);
    } else {
        into.problems.push_back(path + ": unknown kind of file (expected .txt, .json or .non)");
    }
}

}  // namespace validator
