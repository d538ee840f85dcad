#pragma once

// The bridge passes only texts, so it accepts only signatures made of
// java.lang.String parameters returning a String or nothing. Anything else
// would have the JVM read arguments of the wrong type, so it is refused
// before any call.

#include <optional>
#include <string>

namespace android_host {

struct TextSignature {
    size_t parameterCount = 0;
    bool returnsText = false;  // false: returns void
};

// nullopt for any other signature, or a malformed one.
std::optional<TextSignature> parseTextSignature(const std::string& signature);

}  // namespace android_host
