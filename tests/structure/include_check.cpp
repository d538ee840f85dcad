/*
 * Checks that the game's sources include only what the layer table allows and returns each offence
 * as a line of text. The table is read first, then the .h and .cpp files under src are walked in
 * sorted order and each include is sorted into one of four kinds: library, generated, engine or
 * game header. Engine headers are judged by whether they are private to the engine, game headers
 * by comparing the layers of both files. Problems in the table or the sources are collected and
 * not thrown, so one run shows them all.
 */
#include "include_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace structure {
namespace {

// Splits at any run of white space, so indentation and double spaces do not matter and a blank
// line gives an empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// A dot counts only after the last slash: "scenes/shop.h" becomes "scenes/shop", while
// "v1.2/readme" stays whole because its dot belongs to the folder.
std::string withoutEnding(const std::string& file) {
    const auto dot = file.rfind('.');
    const auto slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
    return file.substr(0, dot);
}

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

struct Include {
    int line;
    bool angled;
    std::string path;
};

// Reads line by line without running the preprocessor, so includes under any #if are listed too.
// Line numbers start at 1, as editors show them. A file that cannot be opened gives an empty list.
std::vector<Include> includesOf(const fs::path& file) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(file);
    std::vector<Include> out;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::smatch match;
        if (std::regex_search(text, match, kInclude)) out.push_back({number, match[1] == "<", match[2]});
    }
    return out;
}

// Engine headers are private when they sit in one of the engine's internal
// folders, or when they, or an engine header they include, include one of
// the libraries the engine keeps to itself.
class EngineHeaders {
public:
    // The table is kept by reference and must outlive this object; checkIncludes holds both as
    // locals, the table first.
    EngineHeaders(fs::path root, const LayerTable& table) : root_(std::move(root)), table_(table) {}

    // The entries are prefixes, so an entry "zlib" covers <zlib.h> and an entry with a folder
    // covers all that lies in it.
    bool isLibrary(const std::string& angled) const {
        return std::any_of(table_.enginePrivate.begin(), table_.enginePrivate.end(),
                           [&](const std::string& library) { return startsWith(angled, library); });
    }

    bool exists(const std::string& header) const { return fs::is_regular_file(root_ / header); }

    // The public list is asked first and beats all other rules. It also stops the spread: a header
    // that includes a listed one does not become private through it.
    bool isPrivate(const std::string& header) {
        if (std::find(table_.enginePublic.begin(), table_.enginePublic.end(), header) != table_.enginePublic.end()) {
            return false;
        }
        auto known = private_.find(header);
        if (known != private_.end()) return known->second;
        if (inInternalFolder(header)) return private_[header] = true;
        private_[header] = false;  // a circle of includes ends here
        bool found = false;
        for (const Include& include : includesOf(root_ / header)) {
            // An angled include is compared with the libraries. A quoted one is followed only when
            // it names an engine header that exists; other quoted includes have no say here.
            if (include.angled ? isLibrary(include.path)
                               : startsWith(include.path, "engine/") && exists(include.path) && isPrivate(include.path)) {
                found = true;
                break;
            }
        }
        private_[header] = found;
        return found;
    }

private:
    // Compares whole folder names at any depth, leaving out the file's own name. With "detail"
    // listed, "engine/detail/a.h" matches but "engine/details/a.h" and "engine/detail.h" do not.
    bool inInternalFolder(const std::string& header) const {
        for (const auto& part : fs::path(header).parent_path()) {
            if (std::find(table_.engineInternal.begin(), table_.engineInternal.end(), part.string()) !=
                table_.engineInternal.end()) {
                return true;
            }
        }
        return false;
    }

    fs::path root_;
    const LayerTable& table_;
    // Answers found so far, by header path. Many game files include the same engine headers, and
    // each is then read from disk only once.
    std::map<std::string, bool> private_;
};

}  // namespace

// Errors are gathered in the table itself. An unreadable file gives one error and an empty table,
// and checkIncludes will then report each source file as having no layer.
LayerTable LayerTable::read(const std::string& path) {
    LayerTable table;
    std::ifstream in(path);
    if (!in) table.errors.push_back(path + ": cannot be read");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto hash = line.find('#');
        // A '#' starts a comment. Without one, hash is npos and substr returns the whole line.
        const std::vector<std::string> w = words(line.substr(0, hash));
        if (w.empty()) continue;
        const std::vector<std::string> rest(w.begin() + 1, w.end());
        // A layer needs a name and at least one place; a line with the name alone falls through to
        // the error at the end. The order of these lines is the order of the layers, lowest first.
        if (w[0] == "layer" && rest.size() >= 2) {
            table.layers.push_back({rest[0], std::vector<std::string>(rest.begin() + 1, rest.end())});
        } else if (w[0] == "engine-private") {
            table.enginePrivate.insert(table.enginePrivate.end(), rest.begin(), rest.end());
        } else if (w[0] == "engine-public") {
            table.enginePublic.insert(table.enginePublic.end(), rest.begin(), rest.end());
        } else if (w[0] == "engine-internal") {
            table.engineInternal.insert(table.engineInternal.end(), rest.begin(), rest.end());
        } else if (w[0] == "generated") {
            table.generated.insert(table.generated.end(), rest.begin(), rest.end());
        } else {
            table.errors.push_back(path + ":" + std::to_string(number) + ": not a line of the table");
        }
    }
    return table;
}

// Gives the index of the layer, or -1 when no place matches. Files are compared without their
// ending, so a header and its .cpp share a named place.
int LayerTable::layerOf(const std::string& file) const {
    // A named file wins over any folder, a deeper folder over a shallower.
    const std::string stem = withoutEnding(file);
    int best = -1;
    size_t bestRank = 0;
    for (size_t index = 0; index < layers.size(); ++index) {
        for (const std::string& place : layers[index].places) {
            const bool isFolder = !place.empty() && place.back() == '/';
            if (isFolder ? !startsWith(file, place) : stem != place) continue;
            // A folder ranks by its length, so for "a/b/c.h" the place "a/b/" with 4 beats "a/"
            // with 2. A named file gets the largest possible rank. On equal ranks the layer listed
            // first stays.
            const size_t rank = isFolder ? place.size() : std::string::npos;
            if (best < 0 || rank > bestRank) {
                best = static_cast<int>(index);
                bestRank = rank;
            }
        }
    }
    return best;
}

std::vector<std::string> checkIncludes(const std::string& rootText) {
    const fs::path root(rootText);
    const fs::path src = root / "src";
    const LayerTable table = LayerTable::read((src / "layers.txt").string());
    std::vector<std::string> offences = table.errors;
    EngineHeaders engine(root, table);

    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
            files.push_back(fs::relative(entry.path(), src).generic_string());
        }
    }
    // The directory walk has no fixed order; sorting makes the list of offences the same on each
    // run and machine.
    std::sort(files.begin(), files.end());

    for (const std::string& file : files) {
        const int own = table.layerOf(file);
        // Without a layer there is nothing to compare with, so the includes of this file are not
        // looked at.
        if (own < 0) {
            offences.push_back("src/" + file + ": belongs to no layer of src/layers.txt");
            continue;
        }
        const std::string& ownName = table.layers[own].name;
        const std::string folder = fs::path(file).parent_path().generic_string();
        for (const Include& include : includesOf(src / file)) {
            const std::string where = "src/" + file + ":" + std::to_string(include.line) + ": ";
            const std::string& path = include.path;
            if (include.angled) {
                if (engine.isLibrary(path)) {
                    offences.push_back(where + "includes <" + path + ">, which only the engine may use");
                }
                continue;
            }
            // Has to come before the checks for existence, because a generated header need not be
            // in the source tree.
            if (std::find(table.generated.begin(), table.generated.end(), path) != table.generated.end()) continue;
            if (startsWith(path, "engine/")) {
                if (!engine.exists(path)) {
                    offences.push_back(where + "includes " + path + ", which the engine does not have");
                } else if (engine.isPrivate(path)) {
                    offences.push_back(where + "includes " + path + ", a header private to the engine");
                }
                continue;
            }
            std::string target;
            // The path is tried from src first and from the including file's own folder second, so
            // the first wins when both exist.
            if (fs::is_regular_file(src / path)) {
                target = fs::path(path).lexically_normal().generic_string();
            } else if (!folder.empty() && fs::is_regular_file(src / folder / path)) {
                // Folds away steps such as "..": "../lib/a.h" included from "scenes" becomes
                // "lib/a.h", the form that layerOf can match against the table.
                target = (fs::path(folder) / path).lexically_normal().generic_string();
            } else {
                offences.push_back(where + "includes " + path + ", which is neither a game nor an engine header");
                continue;
            }
            const int theirs = table.layerOf(target);
            // Including from the same or a lower layer is fine. A target without a layer gives -1
            // and raises nothing here; a .h or .cpp like that is reported when its own turn comes.
            if (theirs > own) {
                offences.push_back(where + ownName + " includes " + target + " of " + table.layers[theirs].name +
                                   ", a higher layer");
            }
        }
    }
    return offences;
}

}  // namespace structure
