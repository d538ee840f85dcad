// The plain-text .non format: "key value" lines; "rows" and "columns" open
// blocks of one clue line each; "goal" holds the quoted solution.

#include "tools/validator/puzzle_sources.h"

#include <cctype>
#include <climits>
#include <charconv>
#include <sstream>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace validator {
namespace {

std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// "3,1b,2" -> runs; a letter after a number names the run's colour. Letters
// are given colours in order of first appearance unless a "color" line named
// them; a bare number is black.
bool parseClueLine(const std::string& line, std::string& letters, ClueLine& out) {
    static const int kOrder[] = {1, 2, 3, 4, 5, 9};
    out.clear();
    std::string token;
    std::istringstream in(line);
    while (std::getline(in, token, ',')) {
        token = engine::trimmed(token);
        if (token.empty()) continue;
        size_t digits = 0;
        while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits]))) ++digits;
        if (digits == 0) return false;
        // A run longer than an int holds is no clue any board could carry.
        int count = 0;
        const auto [end, error] = std::from_chars(token.data(), token.data() + digits, count);
        if (error != std::errc() || end != token.data() + digits) return false;
        int colour = 1;
        if (digits < token.size()) {
            if (digits + 1 != token.size() || !std::isalpha(static_cast<unsigned char>(token[digits]))) return false;
            const char letter = token[digits];
            auto pos = letters.find(letter);
            if (pos == std::string::npos) {
                if (letters.size() >= 6) return false;
                letters.push_back(letter);
                pos = letters.size() - 1;
            }
            colour = kOrder[pos];
        }
        if (count == 0) continue;  // "0" is how an empty line is often written
        out.push_back({colour, count});
    }
    return true;
}

}  // namespace

void readNonText(const std::string& text, const std::string& origin, PuzzleSet& into) {
    Puzzle p;
    p.id = origin;
    std::istringstream in(text);
    std::string raw;
    std::string letters;
    enum { None, Rows, Columns } block = None;
    bool bad = false;
    auto problem = [&](const std::string& what) {
        into.problems.push_back(origin + ": " + what);
        bad = true;
    };
    while (std::getline(in, raw)) {
        const std::string line = engine::trimmed(raw);
        if (block != None) {
            const bool clueLine = line.empty() || std::isdigit(static_cast<unsigned char>(line[0]));
            auto& target = block == Rows ? p.rows : p.columns;
            const int wanted = block == Rows ? p.height : p.width;
            if (clueLine && static_cast<int>(target.size()) < wanted) {
                ClueLine clues;
                if (!parseClueLine(line, letters, clues)) problem("bad clue line \"" + line + "\"");
                target.push_back(clues);
                continue;
            }
            block = None;
        }
        if (line.empty()) continue;
        const auto space = line.find_first_of(" \t");
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : engine::trimmed(line.substr(space));
        if (key == "width" || key == "height") {
            const std::optional<long long> size = engine::parseInteger(value);
            if (size && *size >= INT_MIN && *size <= INT_MAX) {
                (key == "width" ? p.width : p.height) = static_cast<int>(*size);
            } else {
                problem("bad " + key);
            }
        } else if (key == "title") {
            p.title = unquote(value);
        } else if (key == "rows") {
            block = Rows;
        } else if (key == "columns") {
            block = Columns;
        } else if (key == "goal") {
            p.solution = unquote(value);
        } else if (key == "color") {
            // "color a ..." fixes the order of the letters.
            if (!value.empty() && letters.find(value[0]) == std::string::npos && letters.size() < 6) letters.push_back(value[0]);
        }
    }
    if (p.width < 1 || p.height < 1) problem("missing width or height");
    if (static_cast<int>(p.rows.size()) != p.height || static_cast<int>(p.columns.size()) != p.width)
        problem("clue blocks do not match the size");
    if (bad) return;
    into.puzzles.push_back(std::move(p));
}

}  // namespace validator
