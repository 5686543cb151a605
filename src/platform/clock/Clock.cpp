#include "platform/clock/Clock.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {

struct State {
    bool simulated = false;
    int64_t simulatedLocalTicks = 0;
    // The part of a tick the last steps left over: 1/60 s is 166,666.67 ticks, and rounding every frame
    // would lose 7 ms a game hour.
    double carriedTicks = 0;
};

State& S() {
    static State s;
    return s;
}

DateTime RealUtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    int64_t hundreds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + hundreds, DateTimeKind::Utc);
}

}  // namespace

DateTime Clock::Now() {
    if (S().simulated) return DateTime(S().simulatedLocalTicks, DateTimeKind::Local);
    return RealUtcNow().ToLocalTime();
}

DateTime Clock::UtcNow() {
    if (S().simulated) return Now().ToUniversalTime();
    return RealUtcNow();
}

void Clock::UseSimulated(DateTime start) {
    S().simulated = true;
    S().simulatedLocalTicks = (start.Kind() == DateTimeKind::Utc ? start.ToLocalTime() : start).Ticks();
    S().carriedTicks = 0;
}

void Clock::Advance(double seconds) {
    if (!S().simulated) return;
    const double exact = seconds * static_cast<double>(TimeSpan::TicksPerSecond) + S().carriedTicks;
    const double ticks = std::round(exact);
    // AddTicks does the range check; a span too long for 64 bits cannot fit the calendar either.
    int64_t step =
        std::abs(ticks) < 9.2e18 ? static_cast<int64_t>(ticks) : (ticks < 0 ? INT64_MIN : INT64_MAX);
    S().simulatedLocalTicks = DateTime(S().simulatedLocalTicks).AddTicks(step).Ticks();
    S().carriedTicks = std::abs(ticks) < 9.2e18 ? exact - ticks : 0;
}

void Clock::UseReal() { S().simulated = false; }

bool Clock::IsSimulated() { return S().simulated; }

}  // namespace platform
