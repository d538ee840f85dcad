// The game server's reader of request bodies (player reports, list paths).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/game_server/form_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : game_server::parseFormFields(text)) {
        (void)game_server::isPlainName(value);
        (void)game_server::parseFormFields(value);  // the report nests one inside "d"
    }
    return 0;
}
