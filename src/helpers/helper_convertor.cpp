/*
 * Formats a number of seconds as clock text, with hours only when there are any.
 */
#include "helpers/helper_convertor.h"

#include <cstdio>

std::string HelperConvertor::secondsToTime(int seconds) {
    // A clock that went backwards must not print "-1:-59".
    if (seconds < 0) seconds = 0;
    const int hours = seconds / 3600;
    const int rest = seconds % 3600;
    char text[32];
    if (hours <= 0) {
        // Minutes stay unpadded here: 65 gives "1:05", while 3725 gives "1:02:05".
        std::snprintf(text, sizeof text, "%d:%02d", rest / 60, rest % 60);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, rest / 60, rest % 60);
    }
    return text;
}
