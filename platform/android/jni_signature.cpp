/*
 * Reads a signature from the front, consuming the opening bracket, each String parameter and the
 * closing bracket, and accepts it only when exactly V or one String remains.
 */
#include "platform/android/jni_signature.h"

#include <string_view>

namespace android_host {
namespace {

constexpr std::string_view kString = "Ljava/lang/String;";

}  // namespace

std::optional<TextSignature> parseTextSignature(const std::string& signature) {
    std::string_view rest(signature);
    if (rest.empty() || rest.front() != '(') return std::nullopt;
    rest.remove_prefix(1);
    TextSignature parsed;
    // "(Ljava/lang/String;Ljava/lang/String;)V" counts 2 here and leaves ")V".
    while (rest.substr(0, kString.size()) == kString) {
        rest.remove_prefix(kString.size());
        ++parsed.parameterCount;
    }
    if (rest.empty() || rest.front() != ')') return std::nullopt;
    rest.remove_prefix(1);
    if (rest == "V") return parsed;
    if (rest == kString) {
        parsed.returnsText = true;
        return parsed;
    }
    return std::nullopt;
}

}  // namespace android_host
