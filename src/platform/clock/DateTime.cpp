/*
 * Turns calendar dates and clock times into a single count of 100 ns ticks and back, does date
 * arithmetic and time zone conversion on that count, and writes it out as text. The constructors
 * and the month arithmetic go through DateToTicks, while GetDate runs the same day tables in
 * reverse. Spans and fractional amounts end in AddTicks, which holds the result inside the
 * calendar. Results already known to be in range use the Unchecked constructor. Formatting first
 * resolves a one-letter format to a culture pattern, then FormatCustom walks that pattern letter
 * by letter.
 */
#include "platform/clock/DateTime.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "platform/util/Exceptions.h"

namespace platform {

namespace {

// Entry m - 1 is the number of days before month m and entry m the number through its end, so
// neighbours differ by the month's length. The leading 0 lets January work without a special case.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// The cycles are not plain multiples: a century is 25 four-year groups less one leap day (25 *
// 1,461 - 1 = 36,524), and 400 years are four centuries plus one (4 * 36,524 + 1 = 146,097).
constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;
// The length of the whole calendar in milliseconds. No larger step could stay inside it, and a
// smaller one still fits 64 bits once multiplied into ticks.
constexpr int64_t kMaxMillis = (DateTime::MaxTicks + 1) / TimeSpan::TicksPerMillisecond;

// MaxTicks is about 3.16e18 and 2^62 about 4.61e18, so the two top bits are free to hold the kind.
constexpr uint64_t kKindShift = 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;

[[noreturn]] void OutOfRange(const char* what) { throw ArgumentOutOfRangeException(what); }

// Counts whole days since 0001-01-01, then scales to ticks. For 2024-03-01, y is 2023: 738,395 +
// 505 - 20 + 5 gives 738,885 days before the year, and 60 more for January and February give
// 738,945.
int64_t DateToTicks(int year, int month, int day) {
    // The month has to be checked before it indexes the day table below.
    if (year < 1 || year > 9999 || month < 1 || month > 12) OutOfRange("Year, month or day out of range");
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) OutOfRange("Year, month or day out of range");
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

// Second 60 is refused, so a leap second cannot be expressed. The result stays below one day,
// which lets it be added to a date without spilling into the next.
int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 ||
        millisecond < 0 || millisecond >= 1000)
        OutOfRange("Hour, minute, second or millisecond out of range");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// The C library's offset of local time from UTC, in seconds, at the given UTC instant.
long LocalOffsetSeconds(int64_t utcTicks) {
    int64_t unixTicks = utcTicks - DateTime::UnixEpochTicks;
    int64_t seconds = unixTicks / TimeSpan::TicksPerSecond;
    // Integer division rounds toward zero, but an instant before 1970 belongs to the second below
    // it: one tick before the epoch is second -1, not 0.
    if (unixTicks % TimeSpan::TicksPerSecond < 0) --seconds;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // If the library cannot break the time down, the offset counts as zero and local time equals
    // UTC.
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

// Used by the zone conversions, so a value within hours of either end of the calendar stops at
// that end instead of throwing.
int64_t Clamp(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) OutOfRange("Ticks out of range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// Both parts are checked on their own, so their sum cannot pass MaxTicks and needs no check of its
// own.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

// Peels off 400-, 100-, 4- and 1-year blocks, then finds the month. Day 738,945 gives 5 blocks of
// 400, 0 of 100, 5 of 4 and 3 single years, so year 2024 with n = 60. The month search starts at
// 2, moves to 3 because 60 days precede March, and ends on March 1.
void DateTime::GetDate(int& year, int& month, int& day) const {
    int64_t n = ticks_ / TimeSpan::TicksPerDay;
    int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    // Day 1,460 of a four-year group divides to 4, which would name the following year. Holding it
    // at 3 leaves n = 365, December 31 of the leap year.
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the leap day closing a 4-year cycle
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    n -= y1 * 365;
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int m = static_cast<int>(n >> 5) + 1;  // a month has at most 31 days, so this never overshoots
    while (n >= days[m]) ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1]) + 1;
}

int DateTime::Year() const {
    int y, m, d;
    GetDate(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    GetDate(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    GetDate(y, m, d);
    return d;
}

// The added 1 moves day 0 onto Monday, since Sunday is 0 in the enum. Day 738,945 (2024-03-01)
// gives 738,946 % 7 = 5, a Friday.
platform::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<platform::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y, m, d;
    GetDate(y, m, d);
    return (IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365)[m - 1] + d;
}

// Dropping the time of day can only lower the ticks to a multiple of a day, never below zero, so
// the range check is skipped.
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, Unchecked{});
}

DateTime DateTime::AddTicks(int64_t value) const {
    // The limits are compared by subtracting from them, because ticks_ + value could overflow
    // before it was tested.
    if (value > MaxTicks - ticks_ || value < MinTicks - ticks_)
        OutOfRange("The added value leaves the calendar");
    return DateTime(ticks_ + value, kind_, Unchecked{});
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }

DateTime DateTime::Subtract(TimeSpan span) const {
    int64_t value = span.Ticks();
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (value == INT64_MIN) OutOfRange("The subtracted value leaves the calendar");
    return AddTicks(-value);
}

// Kinds are ignored: a Local value minus a Utc one still contains the zone offset.
TimeSpan DateTime::Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }

namespace {

int64_t RoundedMillis(double value, double scale) {
    if (std::isnan(value)) throw ArgumentOutOfRangeException("NaN cannot be added to a date");
    // The cast below cuts toward zero, so half a unit is added away from zero first: -2.5 ms
    // becomes -3.0 and then -3, while 0.4 ms becomes 0.
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    // This has to come before the cast, as converting a double outside the integer's range is
    // undefined. Infinities fail here too.
    if (!(millis > -static_cast<double>(kMaxMillis) && millis < static_cast<double>(kMaxMillis)))
        OutOfRange("The added value leaves the calendar");
    return static_cast<int64_t>(millis);
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedMillis(value, 1) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedMillis(value, 1000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedMillis(value, 60'000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedMillis(value, 3'600'000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const {
    // A day is always 24 hours here; clock changes in the local zone play no part.
    return AddTicks(RoundedMillis(value, 86'400'000) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    // The limit is 10,000 years, more than the calendar holds, and keeps the int arithmetic below
    // from overflowing.
    if (months < -120'000 || months > 120'000) OutOfRange("Months out of range");
    int y, m, d;
    GetDate(y, m, d);
    // Months counted from January of year y, negative for earlier years.
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Division rounds toward zero, so negative counts need shifted forms. January 2024 less 2
        // months gives i = -2: month 12 + (-1) = 11 and year 2024 + (-13 / 12) = 2023.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) OutOfRange("The added months leave the calendar");
    int days = DaysInMonth(y, m);
    // Because the day is cut, the step does not always reverse: 2024-01-31 plus one month is
    // February 29, and one month back is January 29.
    if (d > days) d = days;
    return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 within the limit AddMonths accepts. February 29 lands on February 28 when
    // the target year is not a leap year.
    if (years < -10'000 || years > 10'000) OutOfRange("Years out of range");
    return AddMonths(years * 12);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) OutOfRange("Year out of range");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) OutOfRange("Month out of range");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

int64_t DateTime::ToBinaryRaw() const {
    // Local is kind 2 and sets the sign bit, so stored local dates are negative numbers, while
    // Unspecified ones equal their plain ticks.
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << kKindShift));
}

DateTime DateTime::FromBinaryRaw(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Sixty-two bits can hold more than MaxTicks, so stored data needs this check. The mask
    // already rules out negative ticks.
    if (ticks > MaxTicks) throw ArgumentException("Stored date has ticks beyond the calendar");
    // The shift is done on the unsigned form so that the sign bit is not copied down and the
    // result stays within 0 to 3.
    auto kindBits = static_cast<int>(bits >> kKindShift);
    DateTimeKind kind =
        kindBits == 0 ? DateTimeKind::Unspecified : (kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local);
    return DateTime(ticks, kind, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    int64_t local = ticks_ + LocalOffsetSeconds(ticks_) * TimeSpan::TicksPerSecond;
    return DateTime(Clamp(local), DateTimeKind::Local, Unchecked{});
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // The offset depends on the UTC instant we are looking for; two rounds settle it except inside a
    // skipped hour, where the earlier offset is taken.
    int64_t guess = ticks_ - LocalOffsetSeconds(ticks_) * TimeSpan::TicksPerSecond;
    // Say the offset goes from +1 to +2 at 01:00 UTC. For local 01:30 the first lookup reads +2
    // and guesses 23:30 the day before; the offset there is +1, which gives the right 00:30 UTC.
    int64_t utc = ticks_ - LocalOffsetSeconds(guess) * TimeSpan::TicksPerSecond;
    return DateTime(Clamp(utc), DateTimeKind::Utc, Unchecked{});
}

// ----- Formatting -----------------------------------------------------------------------------------

namespace {

// At least 1 for a valid position, so the pattern loop always moves on.
int RepeatCount(std::string_view f, size_t pos) {
    size_t end = pos;
    while (end < f.size() && f[end] == f[pos]) ++end;
    return static_cast<int>(end - pos);
}

// The width only pads and never cuts: 5 with two digits is "05", and 2024 with three is still
// "2024".
void AppendDigits(std::string& out, int64_t value, int minDigits) {
    out += fmt::format("{:0{}}", value, minDigits);
}

// The returned view points into the culture, a literal or `scratch`, so the culture and `scratch`
// must outlive it and `scratch` must not change while it is in use.
std::string_view StandardPattern(char c, const Culture& culture, std::string& scratch) {
    switch (c) {
        case 'd':
            return culture.shortDatePattern;
        case 'D':
            return culture.longDatePattern;
        case 't':
            return culture.shortTimePattern;
        case 'T':
            return culture.longTimePattern;
        case 'f':
            return scratch = culture.longDatePattern + " " + culture.shortTimePattern;
        case 'F':
            return scratch = culture.longDatePattern + " " + culture.longTimePattern;
        case 'g':
            return scratch = culture.shortDatePattern + " " + culture.shortTimePattern;
        case 'G':
            return scratch = culture.shortDatePattern + " " + culture.longTimePattern;
        case 'M':
        case 'm':
            return culture.monthDayPattern;
        case 'Y':
        case 'y':
            return culture.yearMonthPattern;
        case 's':
            // The separators are quoted so that FormatCustom copies them as they are instead of
            // putting in the culture's own.
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'O':
        case 'o':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
        default:
            throw FormatException(fmt::format("Unknown date format \"{}\"", c));
    }
}

// The local offset in effect at a local wall time, in seconds.
long OffsetAtLocal(int64_t localTicks) {
    // Finds the offset with the same two lookups as ToUniversalTime.
    return LocalOffsetSeconds(localTicks - LocalOffsetSeconds(localTicks) * TimeSpan::TicksPerSecond);
}

// "+hh:mm" (3 or more letters), "+hh" (2) or "+h" (1).
void AppendOffset(std::string& out, long offset, int letters) {
    out += offset < 0 ? '-' : '+';
    // The sign is written once and the digits come from the magnitude, so -12,600 seconds gives
    // "-03:30", "-03" or "-3".
    long magnitude = offset < 0 ? -offset : offset;
    if (letters >= 3)
        out += fmt::format("{:02}:{:02}", magnitude / 3600, magnitude / 60 % 60);
    else
        out += fmt::format("{:0{}}", magnitude / 3600, letters);
}

// Appends to `out` as it walks the pattern. In each round n is the number of pattern characters
// used up, 1 unless a case sets it, and the index moves by that much at the end.
void FormatCustom(std::string& out, DateTime value, std::string_view f, const Culture& culture) {
    int year = value.Year(), month = value.Month(), day = value.Day();
    int hour = value.Hour();
    int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        int n = 1;
        switch (c) {
            case 'y':
                n = RepeatCount(f, i);
                AppendDigits(out, n <= 2 ? year % 100 : year, n);
                break;
            case 'M':
                n = RepeatCount(f, i);
                if (n <= 2)
                    AppendDigits(out, month, n);
                else
                    out += n == 3 ? culture.abbreviatedMonthNames[month - 1] : culture.monthNames[month - 1];
                break;
            case 'd':
                n = RepeatCount(f, i);
                if (n <= 2)
                    AppendDigits(out, day, n);
                else
                    out += n == 3 ? culture.abbreviatedDayNames[static_cast<int>(value.DayOfWeek())]
                                  : culture.dayNames[static_cast<int>(value.DayOfWeek())];
                break;
            case 'h':
                n = RepeatCount(f, i);
                // Hours 0 and 12 both show as 12, and 13 as 1. Longer runs of the letter still
                // give two digits.
                AppendDigits(out, hour % 12 == 0 ? 12 : hour % 12, n <= 2 ? n : 2);
                break;
            case 'H':
                n = RepeatCount(f, i);
                AppendDigits(out, hour, n <= 2 ? n : 2);
                break;
            case 'm':
                n = RepeatCount(f, i);
                AppendDigits(out, value.Minute(), n <= 2 ? n : 2);
                break;
            case 's':
                n = RepeatCount(f, i);
                AppendDigits(out, value.Second(), n <= 2 ? n : 2);
                break;
            case 'f':
            case 'F': {
                n = RepeatCount(f, i);
                if (n > 7) throw FormatException("At most seven fraction digits");
                int64_t scaled = fraction;
                // Surplus digits are cut, not rounded: 0.9999999 s under "fff" is 999, where
                // rounding up would have to carry into seconds already written.
                for (int k = n; k < 7; ++k) scaled /= 10;
                std::string digits = fmt::format("{:0{}}", scaled, n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An all-zero 'F' fraction also drops the decimal point in front of it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                n = RepeatCount(f, i);
                const std::string& mark = hour < 12 ? culture.amDesignator : culture.pmDesignator;
                if (n == 1) {
                    if (!mark.empty()) out += mark[0];
                } else {
                    out += mark;
                }
                break;
            }
            case 'g':
                n = RepeatCount(f, i);
                out += "A.D.";
                break;
            case 'K':
                // An Unspecified value writes nothing here, as its offset is not known.
                if (value.Kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (value.Kind() == DateTimeKind::Local)
                    AppendOffset(out, OffsetAtLocal(value.Ticks()), 3);
                break;
            case 'z':
                n = RepeatCount(f, i);
                AppendOffset(out, OffsetAtLocal(value.Ticks()), n);
                break;
            case ':':
                out += culture.timeSeparator;
                break;
            case '/':
                out += culture.dateSeparator;
                break;
            case '\'':
            case '"': {
                size_t j = i + 1;
                // Only the same quote mark closes the text, so the other kind may appear inside
                // it; a backslash takes the next character literally.
                while (j < f.size() && f[j] != c) {
                    if (f[j] == '\\' && j + 1 < f.size()) ++j;
                    out += f[j++];
                }
                if (j >= f.size()) throw FormatException("Unterminated quote in date format");
                // Counts both quote marks: 'T' uses up three characters and writes one.
                n = static_cast<int>(j + 1 - i);
                break;
            }
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%') throw FormatException("Bad '%' in date format");
                break;  // the next letter is read as a custom pattern of its own
            case '\\':
                if (i + 1 >= f.size()) throw FormatException("Trailing '\\' in date format");
                out += f[i + 1];
                n = 2;
                break;
            default:
                out += c;
                break;
        }
        i += static_cast<size_t>(n);
    }
}

}  // namespace

std::string DateTime::ToString(const Culture& culture) const { return ToString("G", culture); }

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    // Declared here so that a pattern joined from two culture patterns lives until FormatCustom
    // has finished reading it.
    std::string scratch;
    std::string_view pattern = format;
    if (format.empty())
        pattern = StandardPattern('G', culture, scratch);
    else if (format.size() == 1)
        pattern = StandardPattern(format[0], culture, scratch);
    std::string out;
    FormatCustom(out, *this, pattern, culture);
    return out;
}

}  // namespace platform
