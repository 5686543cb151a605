#include "platform/clock/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/util/Exceptions.h"

namespace platform {
namespace {

// Pins the C library's time zone to US Eastern (UTC-5, UTC-4 from the second Sunday of March to the first
// Sunday of November) and puts the clock back on the real one afterwards.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
    }
    void TearDown() override {
        Clock::UseReal();
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(ClockTest, LocalAndUniversalConversions) {
    DateTime winterUtc(2024, 1, 5, 12, 0, 0, DateTimeKind::Utc);
    DateTime winterLocal = winterUtc.ToLocalTime();
    EXPECT_EQ(winterLocal, DateTime(2024, 1, 5, 7, 0, 0));
    EXPECT_EQ(winterLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime(2024, 7, 5, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 7, 5, 8, 0, 0));

    DateTime back = winterLocal.ToUniversalTime();
    EXPECT_EQ(back, winterUtc);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // Already on the asked-for side: unchanged.
    EXPECT_EQ(winterUtc.ToUniversalTime(), winterUtc);
    EXPECT_EQ(winterLocal.ToLocalTime(), winterLocal);
    // An hour before the spring change and the hour after it.
    EXPECT_EQ(DateTime(2024, 3, 10, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 10, 6, 30, 0));
    EXPECT_EQ(DateTime(2024, 3, 10, 3, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 10, 7, 30, 0));
    EXPECT_EQ(DateTime(2024, 7, 5, 8, 0, 0, DateTimeKind::Local).ToString("zzz K"), "-04:00 -04:00");
    // A trailing Z is read as UTC and handed back in local time.
    DateTime parsed = DateTime::Parse("2024-01-05T12:00:00Z", Culture::EnUS());
    EXPECT_EQ(parsed, DateTime(2024, 1, 5, 7, 0, 0));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
}

TEST_F(ClockTest, SimulatedClockMovesOnlyWhenAdvanced) {
    DateTime start(2024, 1, 5, 10, 0, 0);
    Clock::UseSimulated(start);
    EXPECT_TRUE(Clock::IsSimulated());
    EXPECT_EQ(Clock::Now(), start);
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(Clock::Now(), start);

    Clock::Advance(1.5);
    EXPECT_EQ(Clock::Now() - start, TimeSpan(15'000'000));
    Clock::Advance(-0.5);
    EXPECT_EQ(Clock::Now(), start.AddSeconds(1));
    // A minute of 60 fps frames is a minute of game time, to well under a millisecond.
    for (int i = 0; i < 3600; ++i) Clock::Advance(1.0f / 60.0f);
    EXPECT_NEAR((Clock::Now() - start).TotalSeconds(), 61.0, 1e-3);

    // A million 60 fps frames move the clock by exactly that many sixtieths of a second, to the tick.
    Clock::UseSimulated(start);
    for (int i = 0; i < 1'000'000; ++i) Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Clock::Now() - start, TimeSpan(166'666'666'667));

    EXPECT_EQ(Clock::UtcNow(), Clock::Now().ToUniversalTime());
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Today(), DateTime(2024, 1, 5));

    Clock::UseSimulated(DateTime(2024, 1, 5, 20, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Clock::Now(), DateTime(2024, 1, 5, 15, 0, 0));

    Clock::UseSimulated(DateTime::MaxValue.AddSeconds(-1));
    EXPECT_THROW(Clock::Advance(2), ArgumentOutOfRangeException);
}

TEST_F(ClockTest, RealClockFollowsTheSystemTime) {
    Clock::UseReal();
    EXPECT_FALSE(Clock::IsSimulated());
    DateTime now = Clock::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    DateTime fromC = DateTime(
        static_cast<int64_t>(std::time(nullptr)) * TimeSpan::TicksPerSecond + DateTime::UnixEpochTicks,
        DateTimeKind::Utc);
    EXPECT_LT(std::abs((Clock::UtcNow() - fromC).TotalSeconds()), 5.0);
    EXPECT_LT(std::abs((now.ToUniversalTime() - fromC).TotalSeconds()), 5.0);
    Clock::Advance(3600);  // ignored by the real clock
    EXPECT_LT(std::abs((Clock::UtcNow() - fromC).TotalSeconds()), 5.0);
}

}  // namespace
}  // namespace platform
