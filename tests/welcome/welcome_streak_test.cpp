#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "WelcomeFixture.h"
#include "ui/MainUIManager.h"

namespace welcometest {
namespace {

class StreakTest : public WelcomeFixture {};

struct StreakCase {
    const char* what;
    DateTime last;  // lastLoggedDate as the file holds it
    DateTime now;
    int week, dayOfWeek, claimed;                  // before
    int wantWeek, wantDayOfWeek, wantClaimed;      // after
    bool moved;                                    // whether lastLoggedDate became today
};

TEST_F(StreakTest, LoginsOnConsecutiveLocalDatesContinueAndAGapStartsAgain) {
    const StreakCase cases[] = {
        {"31 March to 1 April", Local(2024, 3, 31), Local(2024, 4, 1, 8), 2, 3, 2, 2, 4, 2, true},
        {"15 March to 16 April", Local(2024, 3, 15), Local(2024, 4, 16, 8), 2, 3, 2, 1, 0, 0, true},
        {"a missed day in week 3", Local(2024, 5, 1), Local(2024, 5, 3, 12), 3, 2, 2, 1, 0, 0, true},
        {"six claims roll over to the next week", Local(2024, 5, 7), Local(2024, 5, 8, 6), 2, 6, 6, 3, 0, 0,
         true},
        {"five claims keep the week going past day 7", Local(2024, 5, 7), Local(2024, 5, 8, 6), 2, 6, 5, 2, 7,
         5, true},
        {"a second visit the same day", Local(2024, 5, 8), Local(2024, 5, 8, 23, 59), 2, 3, 1, 2, 3, 1, false},
        {"a clock set back a day", Local(2024, 5, 9), Local(2024, 5, 8, 9), 2, 3, 1, 2, 3, 1, false},
        // The quit path stamps the time of leaving; the next morning is still the next date.
        {"quit late, back next morning", Local(2024, 5, 8, 23, 10), Local(2024, 5, 9, 7), 1, 1, 1, 1, 2, 1,
         true},
        {"quit just after midnight, back that evening", Local(2024, 5, 9, 0, 5), Local(2024, 5, 9, 21), 1, 1, 1,
         1, 1, 1, false},
    };
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Engine::Reset();
        WriteSave(Streak(c.last, c.week, c.dayOfWeek, c.claimed));
        ASSERT_NE(Open(c.now), nullptr);
        EXPECT_EQ(Data().weekCount, c.wantWeek);
        EXPECT_EQ(Data().dayOfWeek, c.wantDayOfWeek);
        EXPECT_EQ(Data().loggedDays, c.wantClaimed);
        EXPECT_EQ(Data().lastLoggedDate, c.moved ? c.now.Date() : c.last);
        EXPECT_EQ(Title(), "Continuous Daily Login Bonus (Week " + std::to_string(c.wantWeek) + ")");
        // What the scene counted is in the file at once, whether or not the player goes on.
        SaveSystem::data.reset();
        ASSERT_NE(SaveSystem::LoadStation(), nullptr);
        EXPECT_EQ(Data().dayOfWeek, c.wantDayOfWeek);
    }
}

// The save has one date for the counted login and for the time of leaving, so a session that runs past
// midnight counts the day it ends: coming back just after midnight, that day is neither lost nor counted
// twice, and the next morning goes on from it.
TEST_F(StreakTest, ASessionPastMidnightCountsTheDayItEnds) {
    using com::Kelmora::Farholm::Scripts::UIs::MainUIManager;
    WriteSave(Streak(Local(2024, 5, 7), 1, 1, 2));
    Open(Local(2024, 5, 8, 23, 50));
    ASSERT_EQ(Data().dayOfWeek, 2);
    Continue();
    platform::Clock::Advance(20 * 60);
    MainUIManager::SaveLeavingTime();
    EXPECT_EQ(Data().dayOfWeek, 3);
    EXPECT_EQ(Data().lastLoggedDate.Date(), Local(2024, 5, 9));

    platform::Engine::Reset();
    SaveSystem::data.reset();
    Open(Local(2024, 5, 9, 0, 25));
    EXPECT_EQ(Data().dayOfWeek, 3);
    EXPECT_TRUE(Calendar()[3].claimable);
    EXPECT_FALSE(Calendar()[4].claimable);
    platform::Engine::Reset();
    SaveSystem::data.reset();
    Open(Local(2024, 5, 10, 8));
    EXPECT_EQ(Data().dayOfWeek, 4);

    // A week with six claims rolls over at the midnight the session passes, as a login would.
    platform::Engine::Reset();
    WriteSave(Streak(Local(2024, 5, 7), 2, 6, 6));
    Open(Local(2024, 5, 7, 23, 30));
    Continue();
    platform::Clock::Advance(3600);
    MainUIManager::SaveLeavingTime();
    EXPECT_EQ(Data().weekCount, 3);
    EXPECT_EQ(Data().dayOfWeek, 0);
    EXPECT_EQ((*Data().weeklyRewards)[0].amount, 300);
}

// The zone whose rules the C library applies, for one test.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST_F(StreakTest, DaylightSavingChangesNeitherBreakNorDoubleTheStreak) {
    ZoneScope berlin("Europe/Berlin");
    // Spring: the night of 31 March is an hour short. Quitting at half past eleven on the 30th and
    // coming back at a quarter to eleven on the 31st is less than a day of hours, and the next date.
    WriteSave(Streak(Local(2024, 3, 30, 23, 30), 1, 2, 2));
    Open(Local(2024, 3, 31, 22, 45));
    EXPECT_EQ(Data().dayOfWeek, 3);
    EXPECT_EQ(Data().weekCount, 1);

    // Autumn: 27 October has 25 hours. From ten past midnight to ten to midnight is more than a day of
    // hours, and the same date.
    platform::Engine::Reset();
    WriteSave(Streak(Local(2024, 10, 27, 0, 10), 1, 2, 2));
    Open(Local(2024, 10, 27, 23, 50));
    EXPECT_EQ(Data().dayOfWeek, 2);
    EXPECT_EQ(Data().lastLoggedDate, Local(2024, 10, 27, 0, 10));
}

TEST_F(StreakTest, WeekAmountsGrowWithTheWeek) {
    WriteSave(Streak(Local(2024, 5, 7), 2, 6, 6));
    WelcomeManager* manager = Open(Local(2024, 5, 8, 9));
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(Data().weekCount, 3);
    const std::vector<DailyReward>& week = *Data().weeklyRewards;
    ASSERT_EQ(week.size(), 8u);
    const int kinds[] = {0, 1, 2, 3, -1, 4, 5, 6};
    const int amounts[] = {300, 300, 300, 300, 300, 150, 150, 150};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        if (kinds[i] >= 0) {
            EXPECT_EQ(week[i].index, kinds[i]);
        }
        EXPECT_EQ(week[i].amount, amounts[i]);
        EXPECT_FALSE(week[i].awarded);
    }
    EXPECT_GE(week[4].index, 0);
    EXPECT_LE(week[4].index, 4);
    // Week 3 shows days 15 to 21.
    std::vector<DayView> days = Calendar();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[0].day, "Day 15");
    EXPECT_EQ(days[0].amount, "300");
    EXPECT_EQ(days[0].icon, "Icons/MineralIcon");
    EXPECT_EQ(days[6].day, "Day 21");
    EXPECT_EQ(days[6].amount, "150");
    EXPECT_EQ(days[6].icon, "Icons/CrystalIcon");

    // A missed day after that goes back to week 1's amounts.
    manager->ContinueClick();
    platform::Engine::Reset();
    SaveSystem::data.reset();
    Open(Local(2024, 5, 10, 9));
    EXPECT_EQ(Data().weekCount, 1);
    EXPECT_EQ((*Data().weeklyRewards)[0].amount, 100);
    EXPECT_EQ((*Data().weeklyRewards)[6].amount, 50);
}

}  // namespace
}  // namespace welcometest
