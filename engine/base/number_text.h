#pragma once

// The one way we read a number out of a text (command lines, scripts, our
// own file formats, names we made): the whole text is the number, decimal,
// with at most a leading sign; no spaces, no locale, no exceptions. Anything
// else, and a value the type cannot hold, gives nullopt, and the caller says
// what was wrong where it knows the context.

#include <optional>
#include <string_view>

namespace engine {

std::optional<long long> parseInteger(std::string_view text);
// Finite values only: "inf" and "nan" are no numbers here.
std::optional<double> parseReal(std::string_view text);

}  // namespace engine
