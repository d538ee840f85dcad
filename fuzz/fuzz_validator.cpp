// The validator's three readers: puzzle sources, catalogue documents and
// .non files. FUZZ_READER (set by the build) picks which one a program runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/validator/puzzle_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    validator::PuzzleSet set;
#if FUZZ_READER == 1
    validator::readSourceText(text, "fuzz", set);
#elif FUZZ_READER == 2
    // No pack file exists in this folder: a packs list reads none.
    validator::readCatalogueText(text, "fuzz", "/nonexistent-fuzz-folder", set);
#else
    validator::readNonText(text, "fuzz", set);
#endif
    return 0;
}
