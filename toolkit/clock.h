#pragma once

namespace toolkit {

// The time of day in seconds since midnight, with a fraction; it restarts at
// zero at midnight. Tests put a clock of their own in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double secondsSinceMidnight() const = 0;
};

const Clock& clock();
// Replaces the clock; null puts the system clock back.
void setClock(const Clock* replacement);

} // namespace toolkit
