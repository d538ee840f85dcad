/*
 * Writes a message to the engine log inside a frame of dashes; the crash variant then ends the
 * process.
 */
#include <cstdlib>

#include "app/app_delegate_log.h"
#include "engine/base/log.h"

void AppDelegateLog::writeFramed(const char* kind, const std::string& title, const std::string& text) {
    static const std::string kDashes(57, '-');
    engine::log("%s", kDashes.c_str());
    engine::log("!!!");
    engine::log("!!! %s @ [%s] !!!", kind, title.c_str());
    engine::log("!!!");
    // Passed as an argument to "%s", so a percent sign in the text is printed as it stands.
    engine::log("%s", text.c_str());
    engine::log("!!!");
    engine::log("%s", kDashes.c_str());
}

void AppDelegateLog::WARNING(const std::string& title, const std::string& text) { writeFramed("WARNING", title, text); }

void AppDelegateLog::CRASH(const std::string& title, const std::string& text) {
    writeFramed("CRASH-ERROR", title, text);
    std::exit(1);
}
