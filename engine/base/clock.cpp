/*
 * Keeps the one installed clock and converts between Unix time and local calendar fields through
 * the C library.
 */
#include "engine/base/clock.h"

#include <ctime>

namespace engine {
namespace {

std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

Clock& Clock::current() { return *installed(); }

void Clock::install(std::shared_ptr<Clock> clock) {
    installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

LocalDate localDateOf(int64_t unixTime) {
    const std::time_t t = static_cast<std::time_t>(unixTime);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDate d;
    // struct tm counts years from 1900 and months from 0, so 126 and 0 become January 2026.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfYear = tm.tm_yday;
    return d;
}

int64_t SystemClock::unixTime() const { return static_cast<int64_t>(std::time(nullptr)); }

LocalDate SystemClock::localDate() const { return localDateOf(unixTime()); }

LocalDate FixedClock::localDate() const { return localDateOf(now_); }

void FixedClock::setLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime work out daylight saving for that date; 0 would declare standard time and could
    // shift a summer time by an hour.
    tm.tm_isdst = -1;
    now_ = static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace engine
