#pragma once

// Writing JSON by hand, for the small documents we make ourselves (record
// lines, scene dumps, server answers): the one way to quote a string.

#include <string>
#include <string_view>

namespace engine {

// The text as a JSON string literal, quotes included. Quotes, backslashes and
// control characters (and DEL) are escaped; other bytes (UTF-8) pass
// unchanged.
std::string jsonQuote(std::string_view text);

}  // namespace engine
