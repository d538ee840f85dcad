// JSON documents as they come from the game server: parsed, walked and
// written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = engine::JsonDocument::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (document) (void)document->root().toJson();
    return 0;
}
