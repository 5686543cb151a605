/*
 * Checks when the alert service starts an incident by itself, what becomes of a draw that falls
 * due while one is running, and how the alert images pulse. The tests open a small station, step
 * the frames by hand and read the service's timer, flags and texts afterwards.
 */
#include <cmath>
#include <set>

#include "IncidentFixture.h"
#include "platform/audio/AudioSource.h"

namespace incidenttest {
namespace {

class AlertTimerTest : public IncidentFixture {};

TEST_F(AlertTimerTest, TheFirstIncidentComesSevenToTwentyNineWholeMinutesAfterTheStart) {
    std::set<int> minutes;
    // One seed gives one fixed wait, so twelve of them are needed to see a spread.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        platform::Engine::Reset();
        Open(2, {}, seed);
        EXPECT_FALSE(alerts->activeIncident);
        EXPECT_FALSE(RedShown() || YellowShown());
        EXPECT_FALSE(Shown(alerts->alertText.get()));
        // No alert, no banner: its icon would stand over the crafting queue for nothing.
        EXPECT_FALSE(alerts->redStatusPanel->activeSelf());
        double played = kFrame;
        // The limit of 31 minutes lies past the latest draw of 29, so a timer that fails to fire
        // ends the loop and trips the assertion below.
        while (!alerts->activeIncident && played < 31 * 60) {
            Frame(0.5f);
            played += 0.5;
        }
        ASSERT_TRUE(alerts->activeIncident);
        // The frame that finds the timer run out starts the incident; it ran out within the frame before.
        const double startedAfter = played - 0.5;
        EXPECT_GE(startedAfter, 7 * 60 - 0.5);
        EXPECT_LE(startedAfter, 29 * 60 + 0.5);
        // A start after 540.05 seconds gives 9.0008, rounds to 9 and lies 0.05 from 540, well
        // within the tolerance.
        const double whole = std::round(startedAfter / 60);
        EXPECT_NEAR(startedAfter, whole * 60, 0.6);
        minutes.insert(static_cast<int>(whole));
        EXPECT_TRUE(Shown(alerts->alertText.get()));
        EXPECT_TRUE(alerts->alertText->text == "Meteor Storm" || alerts->alertText->text == "Solar Flare");
        EXPECT_TRUE(alerts->redStatusPanel->activeInHierarchy());
        // The next draw is already set, 7 to 29 minutes on.
        EXPECT_GE(alerts->incidentTimer, 7 * 60 - 1.0f);
        EXPECT_LE(alerts->incidentTimer, 29 * 60.0f);
    }
    // A wait that ignored the seed would leave a single value in the set.
    EXPECT_GT(minutes.size(), 3u);
}

TEST_F(AlertTimerTest, ADrawWhileAnIncidentRunsIsSkipped) {
    Open(2);
    alerts->SetMeteorStorm();
    Frame();
    ASSERT_EQ(In::MeteorStorm::instance->state, In::IncidentStates::Beginning);
    // Makes the next draw due at once, while the storm is still in its first phase.
    alerts->incidentTimer = 0;
    Frame();
    EXPECT_EQ(alerts->alertText->text, "Meteor Storm");
    EXPECT_FALSE(Shown(In::SolarFlare::instance));
    // A skipped draw must still set a new wait, or the timer would stay at zero.
    EXPECT_GE(alerts->incidentTimer, 7 * 60 - 1.0f);
    EXPECT_GT(In::MeteorStorm::instance->countdown, 9.8f);
}

TEST_F(AlertTimerTest, TheAlertImagesPulseBetweenNothingAndHalfAtAFixedStepAFrame) {
    Open(1);
    alerts->SetRedAlert();
    In::PulseIntensity* pulse = alerts->redAlertImage.get();
    float low = 1, high = 0, last = pulse->image->color.a;
    int turns = 0;
    float lastStep = 0;
    // At 0.005 a frame, the way from 0 to 0.5 takes 100 frames, so 400 frames hold about four
    // passes and at least three turns.
    for (int i = 0; i < 400; ++i) {
        Frame(i % 2 ? 0.01f : 0.1f);  // frame time does not matter, frames do
        const float a = pulse->image->color.a;
        const float step = a - last;
        EXPECT_NEAR(std::fabs(step), 0.005f, 1e-4f) << i;
        // The first frame has no earlier step to compare with, so it can't count as a turn.
        if (i > 0 && (step > 0) != (lastStep > 0)) ++turns;
        low = std::min(low, a);
        high = std::max(high, a);
        last = a;
        lastStep = step;
    }
    EXPECT_NEAR(low, 0, 0.006f);
    EXPECT_NEAR(high, 0.5f, 0.006f);
    EXPECT_GE(turns, 3);
    EXPECT_EQ(pulse->image->color.r, alerts->redAlertImage->color.r);
}

}  // namespace
}  // namespace incidenttest
