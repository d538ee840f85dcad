#pragma once

// JSON lines for the desktop stand-in's record files (what would have been
// shared, logged or sent to Play Games): one object per line, appended.

#include <string>
#include <utility>
#include <vector>

namespace desktop {

// One object of string fields, in the given order, without a newline.
std::string jsonObject(const std::vector<std::pair<std::string, std::string>>& fields);

// Appends the line and a newline in one write; false (and one log line) when
// the file cannot be written.
bool appendJsonLine(const std::string& path, const std::string& line);

}  // namespace desktop
