/*
 * Parses whole texts as numbers with std::from_chars, giving nullopt unless every character was
 * used.
 */
#include "engine/base/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

// from_chars refuses a plus sign; we take one, as people write it.
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5"; a lone "+" and "+-5" keep their plus and are refused.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<long long> parseInteger(std::string_view text) {
    text = withoutPlus(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12px" stops after two characters and fails the end check; a value too large for long long
    // comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseReal(std::string_view text) {
    text = withoutPlus(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars itself reads "inf" and "nan", so isfinite has to turn them away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
