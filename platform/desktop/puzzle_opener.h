#pragma once

// Opens a puzzle of an offline pack the way the selector does once the
// player taps it: the pack's catalogue document goes into the catalogue
// cache, a model is built from the entry, and the scene manager shows it.
// The automation's `open-puzzle` step uses it, so scripts can reach any
// puzzle without paging through lists.

#include <cstdint>
#include <string>

namespace desktop {

// False, with a log line, when the pack or the puzzle is not there.
bool openPuzzleFromPack(const std::string& list, int32_t idx);

}  // namespace desktop
