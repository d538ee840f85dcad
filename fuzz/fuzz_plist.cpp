// Property lists: settings, progress files and atlas descriptions are read
// back from disk, where anything may have been written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ValueMap map = engine::parsePlist(std::string(reinterpret_cast<const char*>(data), size));
    (void)map.size();
    return 0;
}
