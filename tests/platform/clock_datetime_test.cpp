#include <gtest/gtest.h>

#include "platform/clock/DateTime.h"
#include "platform/util/Exceptions.h"

namespace platform {
namespace {

struct KnownDate {
    int year, month, day, hour, minute, second;
    int64_t ticks;
    DayOfWeek weekday;
    int dayOfYear;
};

// Tick counts worked out by hand: days before the year (365 per year plus the leap days), plus the days
// before the month, times 864,000,000,000 ticks per day.
class KnownDates : public ::testing::TestWithParam<KnownDate> {};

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

}  // namespace
}  // namespace platform
