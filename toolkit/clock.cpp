/*
 * Keeps the process-wide clock: a system clock reading the local time of day, replaceable through
 * setClock.
 */
#include "toolkit/clock.h"

#include <QTime>

namespace toolkit {
namespace {

class SystemClock : public Clock {
public:
    double secondsSinceMidnight() const override
    {
        // Milliseconds since midnight turned into seconds with a fraction.
        return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    }
};

const SystemClock systemClock;
const Clock* current = &systemClock;

} // namespace

const Clock& clock() { return *current; }
void setClock(const Clock* replacement) { current = replacement ? replacement : &systemClock; }

} // namespace toolkit
