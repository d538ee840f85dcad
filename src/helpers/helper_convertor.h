#pragma once

// Conversions of numbers into the texts the screens show.

#include <string>

class HelperConvertor {
public:
    // "m:ss" under an hour, "h:mm:ss" from an hour on; negative times read as 0:00.
    static std::string secondsToTime(int seconds);
};
