#pragma once

// The engine log: one line per call, tagged with the subsystem that wrote it.
// Lines go to standard error unless a sink is installed (tests capture them).

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// printf-style; the line needs no trailing newline.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "[tag] message"
void logTagged(const char* tag, const std::string& message);

// Replaces the sink; an empty function restores standard error. Returns the old one.
LogSink setLogSink(LogSink sink);

}  // namespace engine
