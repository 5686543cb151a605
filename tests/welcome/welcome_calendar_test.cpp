/*
 * Checks the seven-day reward calendar of the welcome scene: which days a login opens, what a
 * claim queues, and what is found again on a later visit. Tests that need an earlier state write a
 * station file first, then open the scene at a simulated moment and read the buttons through
 * Calendar(). Positions in that list count from 0, while AwardButtonClicked and the Day paths
 * count from 1. Dropping SaveSystem::data between two visits makes the second one depend on the
 * file alone.
 */
#include <string>

#include "WelcomeFixture.h"
#include "platform/io/File.h"

namespace welcometest {
namespace {


class CalendarTest : public WelcomeFixture {};

TEST_F(CalendarTest, ANewGameOpensOnWeekOneWithOnlyTheFirstDayToClaim) {
    ASSERT_NE(Open(Local(2024, 5, 1, 9, 30)), nullptr);
    EXPECT_EQ(Title(), "Continuous Daily Login Bonus (Week 1)");
    EXPECT_EQ(Data().weekCount, 1);
    EXPECT_EQ(Data().dayOfWeek, 0);
    // The login is kept as a date without its time: the scene opened at 9:30, the record says
    // midnight.
    EXPECT_EQ(Data().lastLoggedDate, Local(2024, 5, 1));
    std::vector<DayView> days = Calendar();
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[0].day, "Day 1");
    EXPECT_EQ(days[0].amount, "100");
    EXPECT_EQ(days[0].icon, "Icons/MineralIcon");
    EXPECT_TRUE(days[0].claimable);
    for (int i = 1; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(days[i].day, "Day " + std::to_string(i + 1));
        EXPECT_EQ(days[i].background, "Icons/DayFutureBackground");
        EXPECT_FALSE(days[i].claimable);
    }
    EXPECT_EQ(days[5].icon, "Icons/CoinIcon");
    EXPECT_EQ(days[5].amount, "50");
    // The counted login is kept even if the player closes the game here.
    EXPECT_TRUE(platform::File::Exists(SaveSystem::FilePath(SaveSystem::pathFileName)));
}

TEST_F(CalendarTest, AClaimQueuesItsRewardOnceAndStaysClaimedOnTheNextVisit) {
    // One day reached and claimed in week 1. Opening on the next date raises dayOfWeek from 1 to
    // 2, which opens positions 0 to 2.
    WriteSave(Streak(Local(2024, 5, 1), 1, 1, 1));
    WelcomeManager* manager = Open(Local(2024, 5, 2, 10));
    ASSERT_EQ(Data().dayOfWeek, 2);
    std::vector<DayView> days = Calendar();
    EXPECT_EQ(days[0].background, "Icons/DayOKBackground");
    EXPECT_FALSE(days[0].claimable);
    // Day 2 was reached yesterday and not claimed: still there for the taking, like today's.
    EXPECT_TRUE(days[1].claimable);
    EXPECT_TRUE(days[2].claimable);
    EXPECT_FALSE(days[3].claimable);

    std::string why;
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find("Canvas/Calendar/Day3"), &why)) << why;
    manager->AwardButtonClicked(3);  // a second press of the same day
    manager->AwardButtonClicked(5);  // a day not reached yet
    // One click and two direct calls leave a single award, and loggedDays rises just once, from 1
    // to 2.
    ASSERT_EQ(manager->pendingAwards.size(), 1u);
    EXPECT_EQ(manager->pendingAwards[0].attribute, AttributeType::Organic);
    EXPECT_EQ(manager->pendingAwards[0].value, 100.0f);
    EXPECT_EQ(Data().loggedDays, 2);
    days = Calendar();
    EXPECT_EQ(days[2].background, "Icons/DayOKBackground");
    EXPECT_FALSE(days[2].claimable);

    Continue();
    platform::Engine::Reset();
    // The visit at 18:00 falls on the same date, so no further day opens. With the memory copy
    // gone, the claim on day 3 has to come from what leaving through the continue button saved.
    SaveSystem::data.reset();
    Open(Local(2024, 5, 2, 18));
    days = Calendar();
    EXPECT_FALSE(days[0].claimable);
    EXPECT_TRUE(days[1].claimable);
    EXPECT_EQ(days[2].background, "Icons/DayOKBackground");
    EXPECT_FALSE(days[2].claimable);
    EXPECT_EQ(WelcomeManager::instance->pendingAwards.size(), 0u);
}

TEST_F(CalendarTest, AClaimNotCarriedToTheStationIsForgottenNotLost) {
    WelcomeManager* manager = Open(Local(2024, 5, 1, 9));
    manager->AwardButtonClicked(1);
    // The game is closed before the continue button.
    platform::Engine::Reset();
    // The claim was held in memory only, so the file read next still has day 1 unclaimed.
    SaveSystem::data.reset();
    Open(Local(2024, 5, 1, 12));
    EXPECT_TRUE(Calendar()[0].claimable);
}

// One kind of damage: spoil edits a good save before it is written, check looks at the save and
// the buttons after the scene has opened. Both are plain function pointers, so the lambdas in the
// table cannot capture anything.
struct BadInput {
    const char* what;
    void (*spoil)(SaveData&);
    void (*check)(const SaveData&, const std::vector<DayView>&);
};

TEST_F(CalendarTest, ADamagedSaveStillShowsAWeekThatMakesSense) {
    const BadInput cases[] = {
        {"a short week list is completed with the week's usual days",
         [](SaveData& d) { d.weeklyRewards->resize(3); },
         [](const SaveData& d, const std::vector<DayView>& days) {
             // A failed ASSERT returns from this lambda only; the loop below still goes on to the
             // next case.
             ASSERT_EQ(d.weeklyRewards->size(), 8u);
             EXPECT_TRUE((*d.weeklyRewards)[0].awarded);  // what was there is kept
             EXPECT_EQ(days[5].icon, "Icons/CoinIcon");
             // Streak() gives each entry 100 * 2 = 200, so 100 shows that this one was filled in
             // anew, at 50 per week.
             EXPECT_EQ(days[5].amount, "100");  // week 2
         }},
        {"a long week list keeps its first eight",
         [](SaveData& d) { d.weeklyRewards->resize(13, DailyReward(1, 5)); },
         [](const SaveData& d, const std::vector<DayView>&) { EXPECT_EQ(d.weeklyRewards->size(), 8u); }},
        {"an unknown kind becomes that day's usual reward",
         [](SaveData& d) {
             (*d.weeklyRewards)[1] = DailyReward(9, 500);
             (*d.weeklyRewards)[2] = DailyReward(-3, 500);
             (*d.weeklyRewards)[3] = DailyReward(3, -70);
         },
         [](const SaveData&, const std::vector<DayView>& days) {
             EXPECT_EQ(days[1].icon, "Icons/GasIcon");
             EXPECT_EQ(days[2].icon, "Icons/OrganicIcon");
             // Kind 3 is valid here; the negative amount alone brings back the usual 100 * 2.
             EXPECT_EQ(days[3].amount, "200");
         }},
        {"a week count of zero is week 1", [](SaveData& d) { d.weekCount = 0; },
         [](const SaveData& d, const std::vector<DayView>& days) {
             EXPECT_EQ(d.weekCount, 1);
             EXPECT_EQ(days[0].day, "Day 1");
         }},
        {"a negative week count is week 1", [](SaveData& d) { d.weekCount = -4; },
         [](const SaveData& d, const std::vector<DayView>&) { EXPECT_EQ(d.weekCount, 1); }},
        {"a negative day of the week is the first day", [](SaveData& d) { d.dayOfWeek = -3; },
         [](const SaveData& d, const std::vector<DayView>& days) {
             EXPECT_EQ(d.dayOfWeek, 1);  // 0, and then today's login
             EXPECT_TRUE(days[1].claimable);
             EXPECT_FALSE(days[2].claimable);
         }},
        {"a day of the week far past the week opens every day", [](SaveData& d) { d.dayOfWeek = 40; },
         [](const SaveData&, const std::vector<DayView>& days) {
             // Position 0 is left out because the starting save has already claimed it.
             for (int i = 1; i < 7; ++i) EXPECT_TRUE(days[i].claimable) << i;
         }},
        {"a last login in the future waits for its date",
         [](SaveData& d) { d.lastLoggedDate = Local(2031, 1, 1); },
         [](const SaveData& d, const std::vector<DayView>& days) {
             // While the stored date is ahead of the clock no login is counted: the day stays at 3
             // instead of moving to 4.
             EXPECT_EQ(d.dayOfWeek, 3);
             EXPECT_EQ(d.lastLoggedDate, Local(2031, 1, 1));
             EXPECT_TRUE(days[3].claimable);
             EXPECT_FALSE(days[4].claimable);
         }},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Engine::Reset();
        // The common start is week 2, day 3, first reward taken, last seen the day before.
        // Unspoiled, it would open with dayOfWeek 4.
        SaveData data = Streak(Local(2024, 5, 1), 2, 3, 1);
        c.spoil(data);
        WriteSave(data);
        ASSERT_NE(Open(Local(2024, 5, 2, 9)), nullptr);
        std::vector<DayView> days = Calendar();
        ASSERT_EQ(days.size(), 7u);
        const int week = Data().weekCount;
        EXPECT_GE(week, 1);
        for (int i = 0; i < 7; ++i) {
            // Numbers run on across weeks: week 2 goes from 7 * 1 + 0 + 1 = 8 to 14.
            EXPECT_EQ(days[i].day, "Day " + std::to_string(7 * (week - 1) + i + 1));
            EXPECT_NE(days[i].icon, "Icons/DailyRewardIcon");
            EXPECT_NE(days[i].amount.front(), '-');
        }
        c.check(Data(), days);
    }
}

}  // namespace
}  // namespace welcometest
