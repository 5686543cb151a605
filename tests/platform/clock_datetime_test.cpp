/*
 * Checks the calendar and duration types against values worked out independently of them. Both
 * count ticks of 100 nanoseconds, a DateTime from the start of year 1 and a TimeSpan from zero, so
 * 10,000 ticks make a millisecond and 10,000,000 a second. The tests go from single dates through
 * the ends of the range and the arithmetic to the raw 64-bit form and the text form. Much of the
 * weight lies on edges: leap days, rounding halves, and values one step too far.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock/DateTime.h"
#include "platform/clock/TimeSpan.h"
#include "platform/util/Exceptions.h"

namespace platform {
namespace {

// The calendar fields and ticks describe the same moment; weekday and dayOfYear are what has to be
// derived from it.
struct KnownDate {
    int year, month, day, hour, minute, second;
    int64_t ticks;
    DayOfWeek weekday;
    int dayOfYear;
};

// Tick counts worked out by hand: days before the year (365 per year plus the leap days), plus the days
// before the month, times 864,000,000,000 ticks per day.
class KnownDates : public ::testing::TestWithParam<KnownDate> {};

// Builds the date once from fields and once from ticks, so an error that cancels out in a round
// trip still shows.
TEST_P(KnownDates, TicksAndFieldsAgreeBothWays) {
    const KnownDate& k = GetParam();
    DateTime d(k.year, k.month, k.day, k.hour, k.minute, k.second);
    EXPECT_EQ(d.Ticks(), k.ticks);
    DateTime back(k.ticks);
    EXPECT_EQ(back.Year(), k.year);
    EXPECT_EQ(back.Month(), k.month);
    EXPECT_EQ(back.Day(), k.day);
    EXPECT_EQ(back.Hour(), k.hour);
    EXPECT_EQ(back.Minute(), k.minute);
    EXPECT_EQ(back.Second(), k.second);
    EXPECT_EQ(back.DayOfWeek(), k.weekday);
    EXPECT_EQ(back.DayOfYear(), k.dayOfYear);
}

// The first row is tick 0. The last is the final whole second of the calendar: MaxTicks is the
// last tick inside that second, so the second itself begins 9,999,999 ticks earlier.
INSTANTIATE_TEST_SUITE_P(
    Calendar, KnownDates,
    ::testing::Values(KnownDate{1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
                      // 2000-01-01: 1999 years of 365 days plus 484 leap days = 730,119 days.
                      KnownDate{2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000, DayOfWeek::Saturday, 1},
                      // 1899-12-31: 1898 x 365 + 460 leap days + 364 = 693,594 days.
                      KnownDate{1899, 12, 31, 0, 0, 0, 599'265'216'000'000'000, DayOfWeek::Sunday, 365},
                      // 1900 is not a leap year, so March 1st is day 60: 693,654 days.
                      KnownDate{1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000, DayOfWeek::Thursday, 60},
                      // 2024-02-29 noon: 2023 x 365 + 490 leap days + 59 = 738,944 days, plus 12 hours.
                      KnownDate{2024, 2, 29, 12, 0, 0, 638'448'048'000'000'000, DayOfWeek::Thursday, 60},
                      KnownDate{2024, 3, 1, 0, 0, 0, 638'448'480'000'000'000, DayOfWeek::Friday, 61},
                      KnownDate{1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday, 1},
                      KnownDate{9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9'999'999, DayOfWeek::Friday,
                                365}));

TEST(DateTimeRange, InvalidFieldsThrow) {
    struct Fields {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks a single field and leaves the others valid, so a throw can be put down to
    // that field. 1900-02-29 is among them because a century year is a leap year only if 400
    // divides it.
    for (Fields f :
         {Fields{0, 1, 1, 0, 0, 0}, Fields{10000, 1, 1, 0, 0, 0}, Fields{2023, 2, 29, 0, 0, 0},
          Fields{1900, 2, 29, 0, 0, 0}, Fields{2024, 4, 31, 0, 0, 0}, Fields{2024, 13, 1, 0, 0, 0},
          Fields{2024, 0, 1, 0, 0, 0}, Fields{2024, 1, 0, 0, 0, 0}, Fields{2024, 1, 1, 24, 0, 0},
          Fields{2024, 1, 1, 0, 60, 0}, Fields{2024, 1, 1, 0, 0, 60}, Fields{2024, 1, 1, -1, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << f.y << "-" << f.mo << "-" << f.d << " " << f.h << ":" << f.mi);
        EXPECT_THROW(DateTime(f.y, f.mo, f.d, f.h, f.mi, f.s), ArgumentOutOfRangeException);
    }
    // The counterpart: 2000 is divisible by 400, and the time fields are at their highest allowed
    // values.
    EXPECT_NO_THROW(DateTime(2000, 2, 29, 23, 59, 59, 999));
}

TEST(DateTimeRange, TheCalendarEndsThrowOneTickBeyond) {
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
    EXPECT_EQ(DateTime::MaxValue.AddTicks(0), DateTime::MaxValue);
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue.AddTicks(-1), ArgumentOutOfRangeException);
    // One millisecond is the smallest step that survives the rounding of fractional adds; a
    // smaller one such as -0.0004 would become 0 and stay in range.
    EXPECT_THROW(DateTime::MinValue.AddSeconds(-0.001), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue.AddDays(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue.AddMonths(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue.AddYears(-1), ArgumentOutOfRangeException);
    // Subtracting the most negative span means adding 2^63 ticks, which does not fit in a signed
    // 64-bit number, so this must throw and not wrap round.
    EXPECT_THROW(DateTime::MinValue - TimeSpan::MinValue, ArgumentOutOfRangeException);
    // NaN compares false with both ends of a range, so a test for too small or too large alone
    // would let it through. In the next line the value is far beyond 64 bits and has to be refused
    // before it is converted to an integer.
    EXPECT_THROW(DateTime::MinValue.AddSeconds(std::nan("")), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue.AddDays(1e300), ArgumentOutOfRangeException);
    EXPECT_EQ(DateTime::MaxValue.Year(), 9999);
    EXPECT_EQ(DateTime::MaxValue.Millisecond(), 999);
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    // The first leap year of the calendar.
    EXPECT_TRUE(DateTime::IsLeapYear(4));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_THROW(DateTime::IsLeapYear(0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), ArgumentOutOfRangeException);
}

// months may be negative, and expected includes the time of day.
struct MonthStep {
    DateTime from;
    int months;
    DateTime expected;
};

TEST(DateTimeArithmetic, AddMonthsClampsToTheTargetMonthAndKeepsTheTime) {
    // Counting months from zero makes the year changes easy to follow. January 2024 is 2024 x 12 +
    // 0 = 24,288; minus 13 is 24,275, which is 2022 x 12 + 11, December 2022. May 2024 plus 25 is
    // 24,317, or 2026 x 12 + 5, June 2026, where day 31 is cut to 30.
    for (const MonthStep& c : {
             MonthStep{DateTime(2024, 1, 31, 8, 30, 0), 1, DateTime(2024, 2, 29, 8, 30, 0)},
             MonthStep{DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
             MonthStep{DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
             MonthStep{DateTime(2023, 12, 15), 1, DateTime(2024, 1, 15)},
             MonthStep{DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
             MonthStep{DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
             MonthStep{DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
             MonthStep{DateTime(2024, 5, 31), 25, DateTime(2026, 6, 30)},
             MonthStep{DateTime(1899, 12, 31), 2, DateTime(1900, 2, 28)},
         }) {
        SCOPED_TRACE(c.from.ToString("yyyy-MM-dd") + " + " + std::to_string(c.months));
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected);
    }
    // Years follow the same clamping: February 29 falls back to the 28th in 2025 but survives in
    // 2028.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31, DateTimeKind::Local).AddMonths(1).Kind(), DateTimeKind::Local);
}

TEST(DateTimeArithmetic, FractionalAddsRoundToTheMillisecondHalvesAwayFromZero) {
    DateTime t(2024, 1, 5, 12, 0, 0);
    // 0.0004 seconds is 0.4 ms and rounds to nothing, while 0.0005 is half a millisecond and
    // becomes a whole one, 10,000 ticks. The negative half moves just as far the other way.
    EXPECT_EQ(t.AddSeconds(0.0004).Ticks(), t.Ticks());
    EXPECT_EQ((t.AddSeconds(0.0005) - t).Ticks(), 10'000);
    EXPECT_EQ((t.AddSeconds(-0.0005) - t).Ticks(), -10'000);
    // One and a half days are 36 hours, from noon on the 5th to midnight at the start of the 7th.
    EXPECT_EQ(t.AddDays(1.5), DateTime(2024, 1, 7, 0, 0, 0));
    EXPECT_EQ(t.AddHours(-12.25), DateTime(2024, 1, 4, 23, 45, 0));
    EXPECT_EQ(t.AddMinutes(30 * 3), DateTime(2024, 1, 5, 13, 30, 0));
    // Across the leap day and the end of February in a century year.
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 0, 0).AddHours(2), DateTime(2024, 2, 29, 1, 0, 0));
    EXPECT_EQ(DateTime(1900, 2, 28).AddDays(1), DateTime(1900, 3, 1));
}

TEST(DateTimeArithmetic, DifferencesDateAndTimeOfDay) {
    DateTime a(2024, 3, 1, 6, 30, 15);
    DateTime b(2024, 2, 28, 18, 0, 0);
    TimeSpan d = a - b;
    // The span crosses the leap day: 18:00 on the 28th to 18:00 on the 29th is one day, and from
    // there to 06:30:15 on March 1st is 12:30:15.
    EXPECT_EQ(d, TimeSpan(1, 12, 30, 15));
    EXPECT_DOUBLE_EQ((b - a).TotalHours(), -(36.5 + 15.0 / 3600));
    EXPECT_EQ(a.Date(), DateTime(2024, 3, 1));
    EXPECT_EQ(a.TimeOfDay(), TimeSpan(6, 30, 15));
    EXPECT_EQ(b + d, a);
    EXPECT_EQ(a - d, b);
}

// Equal ticks are equal values even when one is local and the other UTC, so a test that cares
// about the kind has to compare Kind() as well.
TEST(DateTimeCompare, KindIsIgnored) {
    DateTime local(638'000'000'000'000'000, DateTimeKind::Local);
    DateTime utc(638'000'000'000'000'000, DateTimeKind::Utc);
    EXPECT_EQ(local, utc);
    EXPECT_LT(local, utc.AddTicks(1));
    EXPECT_GT(local, DateTime::MinValue);
}

TEST(DateTimeBinary, TicksInTheLow62BitsKindInTheTopTwo) {
    const int64_t ticks = 630'822'816'000'000'000;  // 2000-01-01
    EXPECT_EQ(DateTime(ticks).ToBinaryRaw(), ticks);
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinaryRaw(), ticks | (int64_t{1} << 62));
    // Worked out in unsigned numbers because 2 << 62 sets bit 63, the sign bit of an int64_t. The
    // raw value of a local time is therefore negative.
    EXPECT_EQ(static_cast<uint64_t>(DateTime(ticks, DateTimeKind::Local).ToBinaryRaw()),
              static_cast<uint64_t>(ticks) | (uint64_t{2} << 62));

    for (DateTime d : {DateTime::MinValue, DateTime(1899, 12, 31, 23, 59, 59, DateTimeKind::Local),
                       DateTime(2024, 2, 29, 0, 0, 0, DateTimeKind::Utc), DateTime::MaxValue}) {
        DateTime back = DateTime::FromBinaryRaw(d.ToBinaryRaw());
        EXPECT_EQ(back.Ticks(), d.Ticks());
        // Checked apart from the ticks, since comparing the two dates would not notice a lost
        // kind.
        EXPECT_EQ(back.Kind(), d.Kind());
    }
    // Kind 3 marks a local time inside the repeated hour of a clock change.
    DateTime ambiguous =
        DateTime::FromBinaryRaw(static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{3} << 62)));
    EXPECT_EQ(ambiguous.Kind(), DateTimeKind::Local);
    EXPECT_EQ(ambiguous.Ticks(), ticks);
    // One tick too many still lies below bit 62, so it does not disturb the kind; it has to be
    // caught by a range check on the ticks.
    EXPECT_THROW(DateTime::FromBinaryRaw(DateTime::MaxTicks + 1), ArgumentException);
}

TEST(TimeSpanTest, FromUnitsRoundsToTheMillisecond) {
    // 1.0005 seconds is 1000.5 ms, which rounds away from zero to 1001 ms, or 10,010,000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 10'010'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -10'010'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromMinutes(0.5), TimeSpan(0, 0, 30));
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromDays(-0.25), TimeSpan(-6, 0, 0));
    // NaN and a value that is too large fail with different exceptions here, whereas the DateTime
    // adds above expect ArgumentOutOfRangeException for both.
    EXPECT_THROW(TimeSpan::FromDays(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowException);
}

TEST(TimeSpanTest, ComponentsTotalsAndText) {
    TimeSpan day(1, 0, 30, 0);  // 24 h 30 min: the hour component wraps to 0
    EXPECT_EQ(day.Days(), 1);
    EXPECT_EQ(day.Hours(), 0);
    EXPECT_EQ(day.Minutes(), 30);
    EXPECT_DOUBLE_EQ(day.TotalHours(), 24.5);
    EXPECT_DOUBLE_EQ(day.TotalMinutes(), 1470);
    EXPECT_DOUBLE_EQ(day.TotalSeconds(), 88200);
    EXPECT_DOUBLE_EQ(day.TotalMilliseconds(), 88'200'000);
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);

    // Each component of a negative span carries the sign, so the parts add up to the whole without
    // a separate flag.
    TimeSpan back(-1, -2, -3, -4, -5);
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -2);
    EXPECT_EQ(back.Minutes(), -3);
    EXPECT_EQ(back.Seconds(), -4);
    EXPECT_EQ(back.Milliseconds(), -5);
    EXPECT_EQ(-back, TimeSpan(1, 2, 3, 4, 5));
    EXPECT_EQ(back.Duration(), -back);

    // The fraction has seven digits, one per tick place: 5 ms is 50,000 ticks, written 0050000.
    // The two lines below show that a zero day part and a zero fraction are left out.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(0, 0, -1).ToString(), "-00:00:01");
    EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
}

TEST(TimeSpanTest, OverflowThrows) {
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), OverflowException);
    // The negative range reaches one tick further than the positive one, so MinValue has no
    // positive counterpart and both negation and Duration() must throw.
    EXPECT_THROW(-TimeSpan::MinValue, OverflowException);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), OverflowException);
    // About 2.1 billion days at 864,000,000,000 ticks each is far more than 64 bits hold. The
    // constructor reports this as a bad argument, not as an overflow.
    EXPECT_THROW(TimeSpan(INT32_MAX, 0, 0, 0), ArgumentOutOfRangeException);
    EXPECT_LT(TimeSpan::MinValue, TimeSpan::Zero);
}

}  // namespace
}  // namespace platform
