/*
 * Formats a line and hands it to the installed sink, or to stderr when there is none.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

void emit(const std::string& line) {
    if (const LogSink& sink = currentSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Measuring uses up an argument list, so it gets a copy and args stays fresh for the real
    // pass.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    // A text of 3 characters needs a buffer of 4 for the closing zero; an empty text or a format
    // error still emits an empty line.
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);
    emit(line);
}

// The message is not a format, so percent signs in it come out as they are.
void logTagged(const char* tag, const std::string& message) { emit(std::string("[") + tag + "] " + message); }

LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

}  // namespace engine
