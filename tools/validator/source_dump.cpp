/*
 * Writes parsed puzzle sources out as one JSON text. Each file is read whole and handed to
 * readSource, whose two results are used side by side: the file as written supplies keys and line
 * numbers, the puzzle set supplies size and cells. A block finds its puzzle through the index it
 * carries. The text grows in a local string and reaches the caller only when no file added a
 * problem.
 */
#include "tools/validator/source_dump.h"

#include <fstream>
#include <sstream>

#include "engine/services/json_quote.h"
#include "tools/validator/puzzle_sources.h"

namespace validator {
namespace {

void appendKeys(std::string& out, const std::vector<SourceKey>& keys) {
    out += "[";
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out += ", ";
        out += "[" + engine::jsonQuote(keys[i].key) + ", " + engine::jsonQuote(keys[i].value) + ", " +
               std::to_string(keys[i].line) + "]";
    }
    out += "]";
}

}  // namespace

bool dumpSourcesJson(const std::vector<std::string>& paths, std::string& json, std::vector<std::string>& problems) {
    const size_t problemsBefore = problems.size();
    std::string out = "{\"files\": [";
    for (size_t f = 0; f < paths.size(); ++f) {
        // Binary mode hands the reader the bytes as they stand, with no line-end conversion by the
        // platform.
        std::ifstream in(paths[f], std::ios::binary);
        if (!in) {
            problems.push_back(paths[f] + ": cannot be read");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // A fresh set per file, so its problems are copied to the caller once; a shared set would
        // repeat those of earlier files.
        PuzzleSet set;
        const SourceFile file = readSource(text.str(), paths[f], set);
        problems.insert(problems.end(), set.problems.begin(), set.problems.end());

        // Testing the index is enough: if file 0 cannot be opened the list starts with a comma,
        // but that text is dropped at the end.
        out += f > 0 ? ",\n" : "\n";
        out += "{\"file\": " + engine::jsonQuote(paths[f]) + ", \"keys\": ";
        appendKeys(out, file.keys);
        out += ", \"puzzles\": [";
        // Switched after the first puzzle written, not the first block, since blocks before it may
        // have been skipped.
        const char* separator = "\n  ";
        for (const SourceBlock& block : file.blocks) {
            if (block.puzzle < 0) continue;  // named among the problems
            const Puzzle& p = set.puzzles[static_cast<size_t>(block.puzzle)];
            out += separator;
            separator = ",\n  ";
            out += "{\"line\": " + std::to_string(block.line) + ", \"keys\": ";
            appendKeys(out, block.keys);
            out += ", \"width\": " + std::to_string(p.width) + ", \"height\": " + std::to_string(p.height) +
                   ", \"sequence\": " + engine::jsonQuote(p.solution) + "}";
        }
        out += "]}";
    }
    out += "\n]}\n";
    // Measured against the count at entry, so problems the caller already held do not fail this
    // call.
    if (problems.size() != problemsBefore) return false;
    json = std::move(out);
    return true;
}

}  // namespace validator
