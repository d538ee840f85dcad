// Our own puzzle source format: "key: value" lines, one block per puzzle
// starting at "puzzle:", the picture under "grid:" until an empty line.

#include "tools/validator/puzzle_sources.h"

#include <sstream>

#include "engine/base/number_text.h"
#include "engine/base/text.h"

namespace validator {
namespace {

// Used by a block without a palette line; such a line replaces it whole rather than adding to it.
const char* kDefaultPalette = ".=0 #=1 r=2 g=3 b=4 y=5 s=9";

// What the first pass gathers on one puzzle. Palette and grid stay raw until the whole file is
// read, so a palette line may also stand after the grid.
struct Block {
    Puzzle puzzle;
    std::string palette = kDefaultPalette;
    std::vector<std::string> grid;
    SourceBlock written;
};

}  // namespace

// Fills a table indexed by letter with the digit character of its value: "#=1" puts '1' at the
// entry for '#'. A blank is stored as the character '0', which keeps '\0' free to mean unused. On
// false the table may be partly filled.
bool parsePalette(const std::string& spec, std::string& map) {
    map.assign(256, '\0');
    std::istringstream in(spec);
    std::string token;
    bool any = false;
    while (in >> token) {
        if (token.size() != 3 || token[1] != '=' || charValue(token[2]) < 0) return false;
        const unsigned char letter = static_cast<unsigned char>(token[0]);
        // A letter given twice is refused, while two letters may share one value.
        if (map[letter] != '\0') return false;
        map[letter] = token[2];
        any = true;
    }
    // A spec without tokens fails too, so an empty palette value is an error and does not bring
    // back the default.
    return any;
}

void readSourceText(const std::string& text, const std::string& origin, PuzzleSet& into) {
    (void)readSource(text, origin, into);
}

// Works in two passes: the first sorts lines into file keys, blocks and grid rows, the second
// turns each block into a puzzle. A bad line or block is reported and passed over, so one reading
// can report several problems.
SourceFile readSource(const std::string& text, const std::string& origin, PuzzleSet& into) {
    SourceFile file;
    std::vector<Block> blocks;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool inGrid = false;
    auto problem = [&](int line, const std::string& what) {
        into.problems.push_back(origin + ":" + std::to_string(line) + ": " + what);
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = engine::trimmed(raw);
        // Grid rows are taken before the comment and key tests, since under the default palette a
        // row may start with '#'. Until an empty line everything counts as a row, even a "puzzle:"
        // line.
        if (inGrid) {
            if (line.empty()) {
                inGrid = false;
            } else {
                blocks.back().grid.push_back(line);
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first colon, so a value may hold colons itself: "a: b:c" gives "a" and
        // "b:c".
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            problem(lineNo, "expected \"key: value\"");
            continue;
        }
        const std::string key = engine::trimmed(line.substr(0, colon));
        const std::string value = engine::trimmed(line.substr(colon + 1));
        if (key == "puzzle") {
            blocks.emplace_back();
            blocks.back().written.line = lineNo;
            blocks.back().written.keys.push_back({key, value, lineNo});
            blocks.back().puzzle.id = origin + "#" + value;
            if (const std::optional<long long> idx = engine::parseInteger(value)) {
                blocks.back().puzzle.idx = static_cast<long>(*idx);
            } else {
                // The block stays all the same, because the keys that follow need it; its idx
                // remains 0, which duplicateNumbers passes over.
                problem(lineNo, "puzzle idx is not a number");
            }
            continue;
        }
        if (blocks.empty()) {
            file.keys.push_back({key, value, lineNo});
            if (key == "idx") {
                if (const std::optional<long long> idx = engine::parseInteger(value)) {
                    into.packIdx.emplace_back(static_cast<long>(*idx), origin);
                } else {
                    problem(lineNo, "pack idx is not a number");
                }
            }
            continue;  // the pack's own keys; the compiler reads them
        }
        Block& b = blocks.back();
        b.written.keys.push_back({key, value, lineNo});
        if (key == "grid") {
            inGrid = true;
        } else if (key == "palette") {
            b.palette = value;
        } else if (key == "tier") {
            b.puzzle.recordedTier = value;
        } else if (key == "name-en") {
            b.puzzle.title = value;
        }
    }

    for (Block& b : blocks) {
        const int line = b.written.line;
        // Handed over before the checks, so a block that fails them still appears in the file,
        // with its puzzle index at -1.
        file.blocks.push_back(std::move(b.written));
        std::string map;
        if (!parsePalette(b.palette, map)) {
            problem(line, "bad palette \"" + b.palette + "\"");
            continue;
        }
        if (b.grid.empty()) {
            problem(line, "puzzle without a grid");
            continue;
        }
        Puzzle& p = b.puzzle;
        p.height = static_cast<int>(b.grid.size());
        // The first row sets the width that the others must match, counted in bytes.
        p.width = static_cast<int>(b.grid[0].size());
        bool ok = true;
        for (const std::string& row : b.grid) {
            if (static_cast<int>(row.size()) != p.width) {
                problem(line, "grid rows of different lengths");
                ok = false;
                break;
            }
            for (char c : row) {
                const char v = map[static_cast<unsigned char>(c)];
                if (v == '\0') {
                    problem(line, std::string("letter '") + c + "' is not in the palette");
                    ok = false;
                    break;
                }
                // Appended row after row, the order deriveClues expects: "#.r" under the default
                // palette becomes "102".
                p.solution.push_back(v);
            }
            if (!ok) break;
        }
        if (!ok) continue;
        // The result needs no test: rows are never empty here and all have the same width, so the
        // length fits the size.
        deriveClues(p);
        // Taken before the push, so it is the place the puzzle is about to get. The set may
        // already hold puzzles of other files, so this need not equal the block's own position.
        file.blocks.back().puzzle = static_cast<int>(into.puzzles.size());
        into.puzzles.push_back(std::move(p));
    }
    return file;
}

}  // namespace validator
