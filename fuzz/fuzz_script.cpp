// The automation script: bug reports and demos come from anyone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/desktop/automation_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = desktop::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)parsed.ok();
    return 0;
}
