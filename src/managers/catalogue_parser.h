#pragma once

// The parse of one catalogue document (a list of packs or of puzzles, from a
// local database file or the game server) into the catalogue cache. The
// selector calls it when its list request completes, with its current list
// path.

#include <string>

#include "managers/server_side_data_state.h"

namespace engine {
class JsonDocument;
}

// True when the document was accepted and its list stored under `path`
// (possibly empty: broken entries are dropped one by one). False, with
// nothing stored, for a failed request, a missing document, a "status" other
// than "success", an unknown "type" or no "list" array.
bool parseCatalogueDocument(kServerSideDataResponseState state, const engine::JsonDocument* json,
                            const std::string& path);
