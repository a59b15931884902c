#pragma once

#include <functional>

namespace form {

constexpr double secondsPerDay = 86400;

// The time of day in seconds since midnight, with a fraction; it restarts at
// zero at midnight. Tests put a clock of their own in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double secondsSinceMidnight() const = 0;
};

// What the system clock is made of: the wall clock's time of day in seconds
// since midnight, and a count of seconds that only ever moves forward at a
// steady pace, whatever is done to the wall clock.
struct TimeSources {
    std::function<double()> timeOfDay;
    std::function<double()> steadySeconds;
};
TimeSources systemTimeSources();

// Reads the time of day once, when it is made, and from then on moves only
// with the steady count. Daylight saving, a time server's correction or a
// hand-set clock therefore cannot stretch or shorten an interval measured on
// it, while it still passes midnight where the day does.
class SystemClock : public Clock {
public:
    explicit SystemClock(TimeSources sources = systemTimeSources());
    double secondsSinceMidnight() const override;

private:
    TimeSources sources_;
    double startTimeOfDay_;
    double startSteady_;
};

const Clock& clock();
// Replaces the clock; null puts the system clock back.
void setClock(const Clock* replacement);

} // namespace form
