#pragma once

// The one source of calendar time for the game: Unix time and the local date.
// Frame timing does not come from here (the director hands each frame its dt);
// this is for daily rewards, countdowns and request stamps. Tests replace it.

#include <cstdint>
#include <memory>

namespace engine {

struct LocalDate {
    int year = 1970;   // e.g. 2026
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int hour = 0, minute = 0, second = 0;
    int dayOfYear = 0; // 0..365, as the C library counts it
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t unixTime() const = 0;
    // The local calendar date of `unixTime()`.
    virtual LocalDate localDate() const = 0;

    // The clock in force; the system clock until replaced.
    static Clock& current();
    // Installs a clock (null restores the system clock).
    static void install(std::shared_ptr<Clock> clock);
};

// Reads the machine's time and time zone.
class SystemClock : public Clock {
public:
    int64_t unixTime() const override;
    LocalDate localDate() const override;
};

// A clock that stands still until told otherwise; its dates are the local
// calendar dates of its Unix time, so tests set either.
class FixedClock : public Clock {
public:
    explicit FixedClock(int64_t unixTime = 0) : now_(unixTime) {}
    int64_t unixTime() const override { return now_; }
    LocalDate localDate() const override;
    void set(int64_t unixTime) { now_ = unixTime; }
    void advance(int64_t seconds) { now_ += seconds; }
    // Sets the time to the given local date and time.
    void setLocal(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);

private:
    int64_t now_;
};

// The local calendar date of any Unix time.
LocalDate localDateOf(int64_t unixTime);

}  // namespace engine
