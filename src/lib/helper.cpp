/*
 * Draws random numbers and offers small text tools and lookup tables. The integer and float draws
 * and the random text all go through getRandInt(), which moves the C library's process-wide state
 * on by one step. An added or removed draw therefore shifts all later values of a seeded run.
 */
#include "lib/helper.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/clock.h"
#include "engine/services/device.h"

namespace morvane {

Helper* Helper::shared() {
    static Helper* instance = new Helper();
    return instance;
}

void Helper::initRandSeeds() { initRandSeeds(static_cast<long>(engine::Clock::current().unixTime())); }

void Helper::initRandSeeds(long seed) { srand48(seed); }

int Helper::getRandInt() { return static_cast<int>(lrand48()); }

int Helper::getRandInt(int a, int b) {
    if (b < a) std::swap(a, b);
    // The span of the full int range does not fit an int.
    const int64_t span = static_cast<int64_t>(b) - a + 1;
    // For 3 .. 7 the span is 5, so a draw of 12 leaves 2 and gives 5.
    return static_cast<int>(a + static_cast<int64_t>(getRandInt()) % span);
}

float Helper::getRandFloat() {
    // Dividing by 2^31 in double keeps all 31 bits of the draw until the final rounding to float.
    const float value = static_cast<float>(static_cast<double>(getRandInt()) / 2147483648.0);
    // The largest draws round up to 1.0f in single precision; keep the
    // interval open at 1 as callers rely on.
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

// Reversed ends need no swap: b - a is then negative and the result runs down from a.
float Helper::getRandFloat(float a, float b) { return a + getRandFloat() * (b - a); }

std::string Helper::getRandString() {
    char buffer[64];
    // Takes one draw, so building such a text also moves a seeded sequence on.
    std::snprintf(buffer, sizeof buffer, "%lld.%.6f", static_cast<long long>(engine::Clock::current().unixTime()),
                  static_cast<double>(getRandFloat()));
    return buffer;
}

std::string Helper::getTargetPlatformName() { return getTargetPlatformName(engine::Device::getPlatform()); }

std::string Helper::getTargetPlatformName(int platform) {
    static const char* const kNames[] = {"windows", "linux", "mac",        "android", "iphone", "ipad",
                                         "blackberry", "nacl", "emscripten", "tizen",  "winrt",  "wp8"};
    constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
    // The position in the table is the platform number, 3 being "android", so an entry put in the
    // middle would rename all later ones.
    return (platform >= 0 && platform < kCount) ? kNames[platform] : "undefined";
}

std::string Helper::getLanguageTypeCode(int language) {
    static const char* const kCodes[] = {"en", "zh", "fr", "it", "de", "es", "nl", "ru",
                                         "kr", "ja", "hi", "pt", "ar", "np", "pl"};
    constexpr int kCount = static_cast<int>(sizeof kCodes / sizeof kCodes[0]);
    return (language >= 0 && language < kCount) ? kCodes[language] : "xx";
}

std::vector<std::string> Helper::splitString(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    // After a trailing delimiter start equals the size and the loop ends, so "a;b;" gives two
    // pieces, while "a;;b" gives three with an empty one in the middle.
    while (start < text.size()) {
        const std::string::size_type end = text.find(delimiter, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Helper::replaceAll(const std::string& subject, const std::string& search,
                               const std::string& replacement) {
    // An empty search text would match at every position and the loop would not end.
    if (subject.empty() || search.empty()) return subject;
    std::string result = subject;
    std::string::size_type at = 0;
    while ((at = result.find(search, at)) != std::string::npos) {
        result.replace(at, search.size(), replacement);
        // Skipping the inserted text keeps it from being searched again: replacing "a" by "aa" in
        // "ba" gives "baa" and stops.
        at += replacement.size();
    }
    return result;
}

}  // namespace morvane
