/*
 * Implements a span as one signed 64-bit tick count that is range-checked where it could overflow.
 * Spans built from parts or from doubles go through whole milliseconds first, in CheckedTicks and
 * Interval, and are multiplied up to ticks after the range test. Sums, differences and negations
 * work on the ticks directly and return a new span.
 */
#include "platform/clock/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "platform/util/Exceptions.h"

namespace platform {

namespace {

// The largest whole millisecond count whose ticks still fit in int64_t, so the multiplication
// after each range test cannot overflow.
constexpr int64_t kMaxMilliseconds = INT64_MAX / TimeSpan::TicksPerMillisecond;

TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept NaN");
    // Adding half a unit away from zero and letting the cast below truncate rounds to the nearest:
    // 2.5 ms becomes 3.0 and then 3, and -2.5 becomes -3.
    double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The test has to precede the cast, since converting a double outside the int64_t range is
    // undefined. It also stops infinities.
    if (!(millis <= static_cast<double>(kMaxMilliseconds) &&
          millis >= -static_cast<double>(kMaxMilliseconds)))
        throw OverflowException("TimeSpan too long");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Only the sum is tested, so parts may offset one another: 1 hour and -30 minutes give 1,800,000
// ms, or 18,000,000,000 ticks.
int64_t CheckedTicks(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t millis) {
    // Parts are ints, so the millisecond sum fits easily in 64 bits before the range test.
    int64_t total = ((days * 86400 + hours * 3600 + minutes * 60 + seconds) * 1000) + millis;
    if (total > kMaxMilliseconds || total < -kMaxMilliseconds)
        throw ArgumentOutOfRangeException("TimeSpan too long");
    return total * TimeSpan::TicksPerMillisecond;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTicks(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1.0); }

// Multiplying by the reciprocal rather than dividing keeps the last bit identical to the totals that
// other runtimes report for the same stored spans.
double TimeSpan::TotalDays() const { return static_cast<double>(ticks_) * (1.0 / TicksPerDay); }
double TimeSpan::TotalHours() const { return static_cast<double>(ticks_) * (1.0 / TicksPerHour); }
double TimeSpan::TotalMinutes() const { return static_cast<double>(ticks_) * (1.0 / TicksPerMinute); }
double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) * (1.0 / TicksPerSecond); }

double TimeSpan::TotalMilliseconds() const {
    double ms = static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond);
    // The tick range is wider than the millisecond range a double can carry exactly at the ends.
    constexpr double kMax = static_cast<double>(kMaxMilliseconds);
    // MaxValue is 922337203685477.5807 ms, so it comes back as 922337203685477.
    if (ms > kMax) return kMax;
    if (ms < -kMax) return -kMax;
    return ms;
}

TimeSpan TimeSpan::Duration() const {
    // The lowest int64_t has no positive counterpart, so negating it would overflow.
    if (ticks_ == INT64_MIN) throw OverflowException("The duration of TimeSpan.MinValue does not exist");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks_ == INT64_MIN) throw OverflowException("TimeSpan.MinValue cannot be negated");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    int64_t result;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException("TimeSpan too long");
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    int64_t result;
    // Subtracting directly, rather than adding the negation, lets MinValue stand on the right:
    // MinValue minus itself is zero.
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException("TimeSpan too long");
    return TimeSpan(result);
}

// A span of minus 1 day, 2 hours, 3 minutes, 4 seconds and 5 ms prints as "-1.02:03:04.0050000".
std::string TimeSpan::ToString() const {
    std::string out;
    // Work on the magnitude as unsigned so that MinValue prints too.
    uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out += '-';
    uint64_t days = t / TicksPerDay;
    uint64_t rest = t % TicksPerDay;
    if (days != 0) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60,
                       rest / TicksPerSecond % 60);
    // The fraction is counted in ticks, hence the seven digits; whole seconds print none.
    if (uint64_t fraction = rest % TicksPerSecond; fraction != 0) out += fmt::format(".{:07}", fraction);
    return out;
}

}  // namespace platform
