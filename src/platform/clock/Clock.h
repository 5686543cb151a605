#pragma once

#include "platform/clock/DateTime.h"

namespace platform {

// The wall clock the game reads for stored completion times. Headless runs use the simulated clock,
// which moves only when the runner advances it with the simulated frame time, so a headless minute is a
// game minute.
class Clock {
public:
    // Local time, kind Local.
    static DateTime Now();
    // Kind Utc.
    static DateTime UtcNow();
    static DateTime Today() { return Now().Date(); }

    // Switches to the simulated clock, standing at `start` (read as local time unless it is a Utc value).
    static void UseSimulated(DateTime start);
    // Moves the simulated clock by `seconds` (to the nearest tick; negative goes back). The real clock
    // ignores it. Throws ArgumentOutOfRangeException at the end of the calendar.
    static void Advance(double seconds);
    static void UseReal();
    static bool IsSimulated();
};

}  // namespace platform
