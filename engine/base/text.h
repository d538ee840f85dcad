#pragma once

// Small text utilities shared by the readers of our own text formats.

#include <string>

namespace engine {

// The text without leading and trailing spaces, tabs and carriage returns
// (files written on other systems end their lines in "\r\n").
inline std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace engine
