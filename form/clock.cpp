/*
 * Supplies the process-wide clock: a system clock built on first use from the wall and steady
 * sources, unless a test has set a replacement through setClock, which clock() then returns
 * instead.
 */
#include "form/clock.h"

#include <QTime>
#include <chrono>
#include <cmath>

namespace form {
namespace {

const Clock* replacementClock = nullptr;

const Clock& systemClock()
{
    static const SystemClock clock;
    return clock;
}

} // namespace

TimeSources systemTimeSources()
{
    return {
        [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; },
        [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
    };
}

SystemClock::SystemClock(TimeSources sources)
    : sources_(std::move(sources)), startTimeOfDay_(sources_.timeOfDay()), startSteady_(sources_.steadySeconds())
{
}

double SystemClock::secondsSinceMidnight() const
{
    // For example, started at 86390 s with 15 steady seconds since gives 86405, wrapped to 5.
    return std::fmod(startTimeOfDay_ + (sources_.steadySeconds() - startSteady_), secondsPerDay);
}

const Clock& clock() { return replacementClock ? *replacementClock : systemClock(); }
void setClock(const Clock* replacement) { replacementClock = replacement; }

} // namespace form
