#pragma once

// The application delegate's two framed log helpers. They sit apart from the
// delegate so that every layer of the game may write them; AppDelegate
// inherits them, so `AppDelegate::WARNING(...)` reads as it always did.

#include <string>

class AppDelegateLog {
public:
    // Seven lines framed by dashes in the engine log.
    static void WARNING(const std::string& title, const std::string& text);
    // The same frame, then the process ends with status 1.
    [[noreturn]] static void CRASH(const std::string& title, const std::string& text);

    // The seven lines either helper writes; `kind` is "WARNING" or "CRASH-ERROR".
    static void writeFramed(const char* kind, const std::string& title, const std::string& text);
};
