#pragma once

// Fields of an application/x-www-form-urlencoded text ("a=1&b=two"), as the
// game sends its request bodies.

#include <map>
#include <string>

namespace game_server {

// "%41" and "+" decoded; a "%" not followed by two hex digits stays as it is.
std::string percentDecode(const std::string& text);

// Later fields of the same name replace earlier ones; a piece without "="
// is a field with an empty value.
std::map<std::string, std::string> parseFormFields(const std::string& text);

// Letters, digits, "-" and "_" only, at least one: safe as part of a file
// name under a folder of ours.
bool isPlainName(const std::string& text);

}  // namespace game_server
