/*
 * Runs storms and flares frame by frame to their end and checks the phases, the alerts on screen
 * and the damage left behind. RunStorm samples a storm after each frame and returns what it saw,
 * which the storm tests compare with the expected times; the flare tests look at drone records in
 * the save and at live ships in the main view. A marker's size pulse is checked on its own.
 */
#include <cmath>

#include "IncidentFixture.h"
#include "incidents/SizePulse.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/Scenes.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"

namespace incidenttest {
namespace {

class IncidentRunTest : public IncidentFixture {};

// What a storm looked like, second by second.
struct StormRun {
    // Seconds since the storm was set off. A phase that was not seen stays at -1 and so fails the
    // comparison with its expected time.
    double redFrom = -1, yellowAgainFrom = -1, over = -1;
    bool rocksBeforeRed = false, rocksDuringRed = false, rocksAfter = false;
};

// Steps until the storm switches its own object off or the limit has passed; in the second case
// over stays at -1.
StormRun RunStorm(In::AlertManager* alerts, double limit) {
    StormRun run;
    In::MeteorStorm* storm = In::MeteorStorm::instance;
    // Watches the first particle system only, so the storm must have at least one.
    platform::ParticleSystem* rocks = storm->particles.front().get();
    alerts->SetMeteorStorm();
    // Set by hand so that a caller who finds it false afterwards knows the storm's end has cleared
    // it.
    alerts->activeIncident = true;
    double t = 0;
    while (t < limit) {
        platform::Engine::RunFrame(0.05f);
        t += 0.05;
        const bool red = alerts->redAlertImage->gameObject()->activeInHierarchy();
        const bool yellow = alerts->yellowAlertImage->gameObject()->activeInHierarchy();
        if (red && run.redFrom < 0) run.redFrom = t;
        // redFrom is filled in first, so rocks that start in the same frame as the red alert count
        // as during it and not before it.
        if (run.redFrom < 0 && rocks->isEmitting()) run.rocksBeforeRed = true;
        if (red && rocks->isEmitting()) run.rocksDuringRed = true;
        // Yellow counts only once red has been seen; a yellow alert in the opening phase is not
        // the return to yellow.
        if (run.redFrom >= 0 && yellow && run.yellowAgainFrom < 0) run.yellowAgainFrom = t;
        if (!storm->gameObject()->activeSelf()) {
            run.over = t;
            run.rocksAfter = rocks->particleCount() > 0 || rocks->isEmitting();
            break;
        }
    }
    return run;
}

TEST_F(IncidentRunTest, EveryMeteorStormRunsItsFullFortyFiveSecondsWithRocksAtRedAlert) {
    Open(7);
    // The second pass shows that the first storm leaves no state behind that would shorten or
    // silence the next.
    for (int storm = 0; storm < 2; ++storm) {
        SCOPED_TRACE(storm);
        StormRun run = RunStorm(alerts, 60);
        // The phases last 10, 25 and 10 seconds. The tolerance allows for one frame of 0.05
        // seconds plus rounding.
        EXPECT_NEAR(run.redFrom, 10, 0.06);
        EXPECT_NEAR(run.yellowAgainFrom, 35, 0.06);
        EXPECT_NEAR(run.over, 45, 0.06);
        EXPECT_FALSE(run.rocksBeforeRed);
        EXPECT_TRUE(run.rocksDuringRed);
        EXPECT_FALSE(run.rocksAfter);
        EXPECT_FALSE(alerts->activeIncident);
        EXPECT_FALSE(alerts->redAlertImage->gameObject()->activeInHierarchy());
        EXPECT_FALSE(alerts->yellowAlertImage->gameObject()->activeInHierarchy());
        EXPECT_FALSE(alerts->alertText->gameObject()->activeInHierarchy());
        // A quiet while between storms.
        for (int i = 0; i < 40; ++i) Frame();
    }
    // Two storms' worth of hits, five points each, spread over the modules.
    float lost = 0;
    for (const S::StationModuleData& m : Modules()) {
        const float loss = 100 - m.structuralIntegrity;
        // A module left at 85 has lost 15, which is three hits and leaves no remainder.
        EXPECT_NEAR(std::fmod(loss, 5.0f), 0, 1e-4f);
        lost += loss;
    }
    // The bounds come to 100 and 2300 points: at least 20 hits over both storms together, and at
    // most 230 in each.
    EXPECT_GE(lost, 5 * 20);
    EXPECT_LE(lost, 5 * 2 * 230);
}

TEST_F(IncidentRunTest, AStormOverAStationWithoutModulesHitsNothing) {
    Open(0);
    // With no module to pick as a target, the storm must still run through its phases and end on
    // time.
    StormRun run = RunStorm(alerts, 60);
    EXPECT_NEAR(run.over, 45, 0.06);
    EXPECT_TRUE(Modules().empty());
}

TEST_F(IncidentRunTest, AFlareWearsTheDronesOutInSpaceAndSparesTheDockedOnes) {
    // Two of the four must not wear: record 1 is a drone but inactive, and record 3 is active but
    // a freighter.
    Open(2, {Drone(ShipType::MiningDrone, true, 0.5f, 0), Drone(ShipType::WorkerDrone, false, 0.5f, 1),
             Drone(ShipType::CombatDrone, true, 1.0f, 2), Drone(ShipType::Freighter, true, 0.5f, 3)});
    In::SolarFlare* flare = In::SolarFlare::instance;
    alerts->SetSolarFlare();
    alerts->activeIncident = true;
    EXPECT_TRUE(alerts->redAlertImage->gameObject()->activeInHierarchy());
    EXPECT_EQ(alerts->alertDescription->text, "Any active drone will take damage");
    EXPECT_EQ(flare->star->intensity, 0);
    EXPECT_EQ(flare->star->range, 50);
    // Ten seconds of warning: the first flare of a run has nothing to wear with yet.
    for (int i = 0; i < 199; ++i) Frame();
    // 199 frames are 9.95 seconds, so the next one carries the flare over the ten-second mark.
    EXPECT_EQ(flare->state, In::IncidentStates::Beginning);
    EXPECT_EQ(Ships()[0].durability, 0.5f);
    Frame();
    ASSERT_EQ(flare->state, In::IncidentStates::Middle);
    for (int i = 0; i < 10; ++i) Frame();  // half a second
    // The frame that entered the middle phase wears too, which makes eleven at 0.05 each. That
    // takes record 2 from 1.0 to 0.45, while record 0 would pass below zero and has to stop there.
    EXPECT_EQ(Ships()[0].durability, 0);
    EXPECT_EQ(Ships()[1].durability, 0.5f);
    EXPECT_NEAR(Ships()[2].durability, 0.45f, 0.011f);
    EXPECT_EQ(Ships()[3].durability, 0.5f);
    // Eleven steps of 0.001, starting from zero.
    EXPECT_NEAR(flare->star->intensity, 0.011f, 1e-4f);  // a step a frame
    EXPECT_GT(flare->star->range, 50);

    // The cap of 600 frames, thirty seconds, turns a flare that won't end into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 600 && flare->gameObject()->activeSelf(); ++i) Frame();
    EXPECT_FALSE(flare->gameObject()->activeSelf());
    EXPECT_FALSE(flare->active);
    EXPECT_FALSE(alerts->activeIncident);
    EXPECT_FALSE(alerts->redStatusPanel->activeSelf());
    EXPECT_EQ(Ships()[0].durability, 0);
    EXPECT_EQ(Ships()[2].durability, 0);
    EXPECT_EQ(Ships()[1].durability, 0.5f);
}

TEST_F(IncidentRunTest, AMarkerBreathesAboutOneMoreThanItsOwnScale) {
    Open(1);
    platform::GameObject* marker = platform::GameObject::Create("Marker");
    marker->transform.localScale = {1, 1, 1};
    marker->AddComponent<In::SizePulse>();
    // Both start outside the expected range, so the first sample replaces them.
    float low = 10, high = 0;
    for (int i = 0; i < 200; ++i) {
        Frame(0.1f);
        const platform::Vector3 s = marker->transform.localScale;
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.z, 1);
        low = std::min(low, s.x);
        high = std::max(high, s.x);
    }
    // The marker's own scale of 1 plus 1 gives a middle of 2, and the pulse swings 0.25 to either
    // side of it.
    EXPECT_NEAR(low, 1.75f, 0.03f);
    EXPECT_NEAR(high, 2.25f, 0.03f);
}

}  // namespace
}  // namespace incidenttest

namespace incidenttest {
namespace {

// Uses the game's registered main view, so the ships are found by type and not by a known index.
class FlareInTheMainView : public testsupport::SaveFixture {};

// The drones in flight carry their own durability; the flare wears them as it wears their records,
// and leaves the ones in their docks alone.
TEST_F(FlareInTheMainView, AFlyingDroneWearsAndADockedOneDoesNot) {
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(0.05f);
    S::Ships::Ship* flying = nullptr;
    S::Ships::Ship* docked = nullptr;
    for (const platform::Ref<S::Ships::Ship>& ship : S::Ships::ShipManager::shipList) {
        if (!ship) continue;
        // A second mining drone matches neither branch, so it can't be taken for the docked ship.
        if (!flying && ship->shipType == ShipType::MiningDrone) flying = ship.get();
        else if (!docked && ship->shipType != ShipType::MiningDrone) docked = ship.get();
    }
    ASSERT_NE(flying, nullptr);
    ASSERT_NE(docked, nullptr);
    flying->Action();
    ASSERT_TRUE(flying->isActive);
    // Were this ship active, an unchanged durability would say nothing about docked ones being
    // spared.
    ASSERT_FALSE(docked->isActive);
    const float dockedBefore = docked->durability;

    In::AlertManager::instance->SetSolarFlare();
    for (int i = 0; i < 210; ++i) platform::Engine::RunFrame(0.05f);  // half a second into the middle
    // A drone that starts at 1.0 is near 0.45 after 210 frames; the bound leaves about two frames
    // of room.
    EXPECT_LT(flying->durability, 0.55f);
    EXPECT_EQ(docked->durability, dockedBefore);
}

}  // namespace
}  // namespace incidenttest
