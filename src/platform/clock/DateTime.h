#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/TimeSpan.h"
#include "platform/util/Culture.h"

namespace platform {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day in the proleptic Gregorian calendar, counted in 100 ns ticks from
// 0001-01-01 00:00:00, with a kind saying whether it is local, UTC or neither. Comparison looks at the
// ticks only. Anything that would leave 0001-01-01 .. 9999-12-31 23:59:59.9999999 throws
// ArgumentOutOfRangeException.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    platform::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime Subtract(TimeSpan span) const;
    TimeSpan Subtract(DateTime other) const;
    DateTime AddTicks(int64_t ticks) const;
    // The fractional forms round to the nearest millisecond, halves away from zero.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // A day past the end of the target month becomes its last day (Jan 31 + 1 month = Feb 28 or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // The 64-bit form the binary object serialiser stores: ticks in the low 62 bits, the kind in the
    // top two. A stored kind of 3 (a local time in the repeated hour of a clock change) reads as Local.
    int64_t ToBinaryRaw() const;
    static DateTime FromBinaryRaw(int64_t data);

    // Conversions through the C library's time zone rules. A Local value is not converted again by
    // ToLocalTime, nor a Utc value by ToUniversalTime; Unspecified counts as the other side.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    // The general form "G": short date, a blank, long time ("1/5/2024 3:07:09 PM" in en-US).
    std::string ToString() const { return ToString(Culture::current); }
    std::string ToString(const Culture& culture) const;
    // A standard format of one letter (d D t T g G f F s) or a custom pattern of yyyy yy y MMMM MMM MM M
    // dddd ddd dd d HH H hh h mm m ss s f..fffffff F..FFFFFFF tt t, ':' and '/' (the culture's
    // separators), quoted 'text' or "text", and \c. Use "%d" for the custom pattern of a lone letter.
    std::string ToString(std::string_view format) const { return ToString(format, Culture::current); }
    std::string ToString(std::string_view format, const Culture& culture) const;
    std::string ToShortDateString() const { return ToString("d"); }
    std::string ToLongDateString() const { return ToString("D"); }
    std::string ToShortTimeString() const { return ToString("t"); }
    std::string ToLongTimeString() const { return ToString("T"); }

    // Reads a date, a time or both in the culture's forms, with some tolerance: '/', '-' or '.' between
    // the date's parts, a four-digit year first (year-month-day), month names, a weekday name, seconds
    // and fractions optional, 12-hour times with the culture's or the English AM/PM marks, 24-hour
    // times, a 'T' between date and time, and a trailing 'Z' (taken as UTC and turned into local time).
    // A time alone falls on today's date. The result is Unspecified unless a 'Z' was read.
    static std::optional<DateTime> TryParse(std::string_view text) {
        return TryParse(text, Culture::current);
    }
    static std::optional<DateTime> TryParse(std::string_view text, const Culture& culture);
    // As TryParse, but throws FormatException for text that does not read.
    static DateTime Parse(std::string_view text) { return Parse(text, Culture::current); }
    static DateTime Parse(std::string_view text, const Culture& culture);

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }
    friend DateTime operator+(DateTime d, TimeSpan s) { return d.Add(s); }
    friend DateTime operator-(DateTime d, TimeSpan s) { return d.Subtract(s); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return a.Subtract(b); }
    DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
    DateTime& operator-=(TimeSpan s) { return *this = Subtract(s); }

private:
    struct Unchecked {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}

    void GetDate(int& year, int& month, int& day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, DateTime::Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified,
                                             DateTime::Unchecked{}};

}  // namespace platform
