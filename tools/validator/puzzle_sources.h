#pragma once

// Readers of the three kinds of input the validator takes:
//   - our puzzle sources (content/**/*.txt, described in content/README.md);
//   - catalogue documents (a "puzzles" list, or a "packs" list whose pack
//     files are read from the same folder);
//   - the plain-text .non format of published puzzle collections.
// Each returns the puzzles it could read and appends one line per problem to
// `problems`; a problem is a failure of the input, not a crash.

#include "tools/validator/puzzle.h"

#include <string>
#include <vector>

namespace validator {

struct PuzzleSet {
    std::vector<Puzzle> puzzles;
    std::vector<std::string> problems;
    // Pack and puzzle numbers met, for the check that they are unique.
    std::vector<std::pair<long, std::string>> packIdx;
};

// Chooses the reader by the file's extension: .txt, .json or .non.
void readPuzzleFile(const std::string& path, PuzzleSet& into);

void readSourceText(const std::string& text, const std::string& origin, PuzzleSet& into);

// A puzzle source as written, for the tools that compile and rewrite sources
// (tools/content reads them through `puzzle-validator --dump-json`): the
// file's own keys and each block's, in file order, with their lines.
struct SourceKey {
    std::string key;
    std::string value;
    int line = 0;
};
struct SourceBlock {
    int line = 0;             // of its "puzzle:"
    std::vector<SourceKey> keys;  // "puzzle" included, "grid" included
    int puzzle = -1;          // its index in the set's puzzles; -1 when it did not read
};
struct SourceFile {
    std::vector<SourceKey> keys;
    std::vector<SourceBlock> blocks;
};
// readSourceText, also handing back the file as written.
SourceFile readSource(const std::string& text, const std::string& origin, PuzzleSet& into);
void readNonText(const std::string& text, const std::string& origin, PuzzleSet& into);
// `folder` is where the pack files of a packs list live.
void readCatalogueText(const std::string& text, const std::string& origin, const std::string& folder,
                       PuzzleSet& into, std::vector<std::string>* visited = nullptr);

// A palette token list such as ".=0 #=1 r=2"; false on a malformed token.
bool parsePalette(const std::string& spec, std::string& letterToValue /* 256 entries, '\0' = unused */);

}  // namespace validator
