#pragma once

// The puzzle sources as the content tools see them. The format has one
// reader, source_reader.cpp; tools/content asks for its result with
// `puzzle-validator --dump-json FILE...` instead of reading the files again:
//
//   {"files": [{"file": PATH, "keys": [[KEY, VALUE, LINE], ...],
//               "puzzles": [{"line": LINE, "keys": [[KEY, VALUE, LINE], ...],
//                            "width": W, "height": H, "sequence": "0120..."}]}]}
//
// Keys stand in file order, as written (a key given twice is there twice);
// a puzzle's keys begin with its "puzzle" and hold its "grid".

#include <string>
#include <vector>

namespace validator {

// False, with the problems appended and `json` untouched, when a file
// cannot be read or any block of it does not read.
bool dumpSourcesJson(const std::vector<std::string>& paths, std::string& json, std::vector<std::string>& problems);

}  // namespace validator
