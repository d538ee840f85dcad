// A catalogue list from the game server, through the same reader the list
// screens use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/json.h"
#include "managers/catalogue_parser.h"
#include "managers/puzzle_cache_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = engine::JsonDocument::parse(std::string(reinterpret_cast<const char*>(data), size));
    parseCatalogueDocument(kServerSideDataResponseStateSuccess, document.get(), "fuzz");
    // No model points into the lists here; without this every run would
    // keep one more.
    PuzzleCacheManager::manager()->clearAll();
    return 0;
}
