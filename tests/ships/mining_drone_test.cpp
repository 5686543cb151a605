/*
 * Checks what a mining drone earns and how it passes through surveying, turning, mining, flying
 * home and unloading. Each scene test first builds a station save and then starts a scene over it,
 * so edits made before StartScene shape the scene, while later ones must be picked up by drones
 * already running. A drone's own fields, such as isActive and surveyType, are held against its
 * entry in the station's ship list, because the two are updated at different moments. The flight
 * tests step frames until the drone reports a named state, then look at stock, record and state
 * together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "drones_fixture.h"
#include "ships/mining/Asteroid.h"
#include "ships/mining/AsteroidBelt.h"
#include "ships/mining/Mining.h"
#include "ships/mining/UnloadHold.h"
#include "ships/states/Idle.h"

namespace dronestest {
namespace {

using S::Ships::SurveyTypes;

TEST(MiningEfficiency, FactorIsTheLevelUpToOneAndHalfTheLevelBeyond) {
    // Levels 1 and 2 both give 1: the first level counts in full, and halving takes over only
    // where it gives at least as much. Level 3 then gives 1.5 and level 6 gives 3.
    const std::vector<std::pair<int, float>> cases = {{0, 0}, {1, 1}, {2, 1}, {3, 1.5f}, {6, 3}};
    for (auto [level, factor] : cases)
        EXPECT_FLOAT_EQ(MiningDrone::MiningEfficiencyFactor(level), factor) << level;
}

class MiningDroneTest : public DronesFixture {};

TEST_F(MiningDroneTest, RateFollowsKindLevelEfficiencyAndDroneControlLevel) {
    NewStation();
    StartScene(false);
    struct Case {
        int kindLevel, efficiency, moduleLevel;
        float rate;
    };
    // The rows follow (20 + 5 x kind level) x (efficiency factor + module level / 2). The last row
    // is 20 x (0 + 0), so a base of 20 alone earns nothing while a module record exists.
    const Case cases[] = {
        {1, 0, 1, 12.5f},  // (20 + 5) x 0.5
        {1, 1, 1, 37.5f},  // 25 x (1 + 0.5)
        {2, 3, 2, 75},     // 30 x (1.5 + 1)
        {3, 2, 4, 105},    // 35 x (1 + 2)
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The levels change under a running drone, so the rate has to be worked out from the
        // records at each call and not kept from the start.
        SaveSystem::data->miningDroneData->level = c.kindLevel;
        SetComponentLevel(ShipType::MiningDrone, ShipComponentType::MiningEfficiency, c.efficiency);
        ModuleRecord(StationModuleTypes::DroneControl).moduleLevel = c.moduleLevel;
        EXPECT_FLOAT_EQ(Miner().GetDamageModifier(), c.rate)
            << "K " << c.kindLevel << " E " << c.efficiency << " M " << c.moduleLevel;
    }
}

TEST_F(MiningDroneTest, RateIsThePlainTwentyWithoutADroneControlModule) {
    NewStation();
    std::erase_if(*Record().stationModules, [](const StationModuleData& m) {
        return m.moduleType == static_cast<int>(StationModuleTypes::DroneControl);
    });
    StartScene(false);
    // With a module these levels would matter: 40 x 1.5 = 60 even at module level 0. Without one,
    // neither the kind level nor the efficiency is applied.
    SaveSystem::data->miningDroneData->level = 4;
    SetComponentLevel(ShipType::MiningDrone, ShipComponentType::MiningEfficiency, 3);
    EXPECT_FLOAT_EQ(Miner().GetDamageModifier(), 20);
}

TEST_F(MiningDroneTest, AnActiveDroneEarnsItsKindEveryFrameAndAnIdleOneNothing) {
    NewStation(100, 100);
    StartScene(false);
    Frame();  // the drones start idle
    // The rate is per minute: 12.5 / 60 is the yield of a second, and kFrame scales it to one
    // frame.
    const double perFrame = 12.5 / 60 * kFrame;
    struct Case {
        bool active;
        int surveyType;
        double mineral, gas;
    };
    const Case cases[] = {
        {true, 0, perFrame, 0},
        {true, 1, 0, perFrame},
        {true, 2, 0, 0},  // a kind the drone does not know
        {false, 0, 0, 0},
    };
    // The fields are set directly, without Action(), so income is shown to hang on isActive and
    // surveyType alone. Each row compares the stock before and after a single frame, which keeps
    // earlier rows out of the result.
    for (const Case& c : cases) {
        Miner().isActive = c.active;
        Miner().surveyType = c.surveyType;
        const double mineral = Station().Mineral(), gas = Station().Gas();
        Frame();
        EXPECT_NEAR(Station().Mineral() - mineral, c.mineral, 1e-9) << c.active << " " << c.surveyType;
        EXPECT_NEAR(Station().Gas() - gas, c.gas, 1e-9) << c.active << " " << c.surveyType;
    }
}

TEST_F(MiningDroneTest, OnlyAMiningEfficiencyOfFiveOrMoreOnTheDroneYieldsRadioactive) {
    NewStation();
    StartScene(false);
    Frame();
    struct Case {
        int level;
        int surveyType;
        int step;  // what one yield adds; 0 when none may come
    };
    // The steps match level / 5 in whole numbers: 4 gives none, 5 gives 1 and 12 gives 2. The last
    // row shows that a gas survey yields none even at level 12.
    const Case cases[] = {{0, 0, 0}, {4, 0, 0}, {5, 0, 1}, {12, 0, 2}, {12, 1, 0}};
    for (const Case& c : cases) {
        ShipComponentData part;
        part.shipType = ShipType::MiningDrone;
        part.componentType = ShipComponentType::MiningEfficiency;
        part.level = c.level;
        // The part goes on the drone itself and not into the kind's record, since the drone's own
        // list decides this yield.
        Miner().components = {part};
        Miner().surveyType = c.surveyType;
        Station().SetRadioactive(0);
        // One call need not bring a yield, so many are made before the total is judged.
        for (int i = 0; i < 300; ++i) Miner().Mine(kFrame);
        const double radioactive = Station().Radioactive();
        if (c.step == 0) {
            EXPECT_EQ(radioactive, 0) << "level " << c.level << " survey " << c.surveyType;
        } else {
            EXPECT_GT(radioactive, 0) << "level " << c.level;
            // The total must be made up of whole steps: at level 12 an odd amount would fail, as
            // each yield adds 2.
            EXPECT_EQ(std::fmod(radioactive, c.step), 0) << "level " << c.level;
        }
    }
}

TEST_F(MiningDroneTest, StartingMarksTheDronesRecordAndShowsItsEngines) {
    NewStation();
    StartScene();
    Frame();
    MiningDrone& drone = Miner();
    ASSERT_FALSE(drone.particleSystems.empty());
    // No frame runs between this call and the checks, so the state, the engines and the record
    // must all change inside Action() itself.
    drone.Action();
    EXPECT_TRUE(drone.isActive);
    EXPECT_EQ(StateOf(drone), "Surveying");
    EXPECT_TRUE(drone.particleSystems.front()->activeSelf());
    for (const ShipData& record : *Record().shipList)
        EXPECT_EQ(record.isActive, record.shipIndex == drone.shipIndex) << record.shipIndex;
}

// The offline income pays every record marked working, so the mark must not outlive the work.
TEST_F(MiningDroneTest, TheRecordIsMarkedWorkingOnlyWhileTheDroneWorks) {
    using Stop = std::function<void(MiningDrone&)>;
    // Three different ways out of work: the normal return, a state change that bypasses Return(),
    // and durability running out with no call at all.
    const struct {
        const char* name;
        Stop stop;
    } cases[] = {
        {"stopped by the player", [](MiningDrone& d) { d.Return(); }},
        {"sent idle", [](MiningDrone& d) { d.Machine()->SetState<S::StateMachines::Idle>(&d); }},
        {"worn out", [](MiningDrone& d) { d.durability = 1e-7f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Running the fixture's own steps by hand gives each case a fresh station. The pair must
        // stay in this order so that the framework's final TearDown still has a set-up fixture to
        // close.
        TearDown();
        SetUp();
        NewStation();
        StartScene();
        Frame();
        MiningDrone& drone = Miner();
        // This refers into the ship list, so the list must not be rebuilt or grow while the case
        // runs.
        const ShipData& record = (*Record().shipList)[drone.shipIndex];
        drone.Action();
        ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Mining"; }, 180));
        EXPECT_TRUE(record.isActive);
        c.stop(drone);
        ASSERT_TRUE(RunUntil([&] { return !drone.isActive; }, 180));
        // The flag is lowered only after the drone has stopped, so the next frame has to raise it
        // again when it clears the mark.
        Station().dataChanged = false;
        Frame();
        EXPECT_FALSE(record.isActive);
        EXPECT_TRUE(Station().dataChanged) << "the cleared mark reaches the file";
        Frames(30);
        EXPECT_FALSE(record.isActive);
    }
}

TEST_F(MiningDroneTest, AMarkLeftInTheSaveIsClearedOnceTheIdleDroneRuns) {
    NewStation();
    Record().shipList.emplace();
    for (ShipType kind : {ShipType::WorkerDrone, ShipType::MiningDrone, ShipType::CombatDrone}) {
        ShipData r(kind);
        // The index is taken before the push, so it equals the record's place in the list: worker
        // 0, mining 1, combat 2.
        r.shipIndex = static_cast<int>(Record().shipList->size());
        r.isActive = kind == ShipType::MiningDrone;
        Record().shipList->push_back(r);
    }
    SaveSystem::data->nextShipId = 3;
    StartScene();  // a save with no last quit: no offline income reads or clears the mark
    Frame();
    EXPECT_EQ(StateOf(Miner()), "Idle");
    EXPECT_FALSE((*Record().shipList)[1].isActive);
}

TEST_F(MiningDroneTest, SurveyWritesTheKindIntoTheRecordAtTheDronesIndexAndHeadsForAnAsteroid) {
    NewStation();
    StartScene();
    Frame();
    MiningDrone& drone = Miner();
    const int own = drone.shipIndex;
    struct Case {
        int index;
        int surveyType;
        int stored;  // what the record at `own` holds afterwards
    };
    // A negative kind is stored as 0. With an index other than its own, the drone leaves its own
    // record at 0 but sets out all the same.
    const Case cases[] = {{own, 1, 1}, {own, -3, 0}, {7, 1, 0}, {-1, 1, 0}};
    for (const Case& c : cases) {
        (*Record().shipList)[own].surveyType = 0;
        drone.shipIndex = c.index;
        drone.surveyType = c.surveyType;
        drone.Action();
        Frame();
        EXPECT_EQ((*Record().shipList)[own].surveyType, c.stored) << "index " << c.index;
        EXPECT_EQ(StateOf(drone), "Rotate To") << "index " << c.index;
        bool atAsteroid = false;
        // The comparison is exact, so the target must be an asteroid's own position with no
        // offset.
        for (const auto& asteroid : S::AsteroidBelt::instance->asteroids)
            atAsteroid |= asteroid->transform()->position() == drone.targetPos;
        EXPECT_TRUE(atAsteroid) << "index " << c.index;
    }
}

TEST_F(MiningDroneTest, WithoutAsteroidsTheDroneKeepsSurveyingWhereItIsAndStillEarns) {
    NewStation(0, 0);
    StartScene(false);
    Frame();
    MiningDrone& drone = Miner();
    const platform::Vector3 dock = drone.transform()->position();
    drone.Action();
    Frames(90);
    EXPECT_EQ(StateOf(drone), "Surveying");
    EXPECT_EQ(drone.transform()->position(), dock);
    // The drone never left its dock or began mining, yet the full 90 frames are paid, because
    // surveying counts as active work.
    EXPECT_NEAR(Station().Mineral(), 12.5 / 60 * 90 * kFrame, 1e-6);
}

TEST_F(MiningDroneTest, StoppedWhileMiningItFliesHomeUnloadsAndIdles) {
    NewStation();
    StartScene();
    Frame();
    MiningDrone& drone = Miner();
    drone.Action();
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Mining"; }, 180));
    drone.Return();
    EXPECT_FALSE(drone.isActive);
    EXPECT_EQ(StateOf(drone), "Returning to Station");
    // Read after Return() has cleared isActive, so neither the flight home nor the unloading may
    // add to it.
    const double mineral = Station().Mineral();
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Unloading hold"; }, 120));
    // The casts round down to whole frames. Still unloading after about 1.4 seconds and idle after
    // about 1.6 brackets the unloading time near 1.5 seconds.
    Frames(static_cast<int>(1.4f / kFrame));
    EXPECT_EQ(StateOf(drone), "Unloading hold");
    Frames(static_cast<int>(0.2f / kFrame));
    EXPECT_EQ(StateOf(drone), "Idle");
    EXPECT_EQ(Station().Mineral(), mineral);
}

TEST_F(MiningDroneTest, UnloadingSetsOutAgainAndSavesOrIdlesAWornOutDrone) {
    NewStation();
    StartScene();
    Frame();
    for (bool wornOut : {false, true}) {
        MiningDrone& drone = Miner();
        drone.isActive = true;
        drone.durability = wornOut ? 1e-6f : 1;
        // Entering the state directly skips the flight. What follows depends on isActive and the
        // durability set just above, so both are renewed on each pass over the same drone.
        drone.Machine()->SetState<S::StateMachines::UnloadHold>(&drone);
        ASSERT_TRUE(RunUntil([&] { return StateOf(drone) != "Unloading hold"; }, 3));
        if (wornOut) {
            EXPECT_EQ(StateOf(drone), "Idle");
            EXPECT_FALSE(drone.isActive);
        } else {
            EXPECT_EQ(StateOf(drone), "Surveying");
            EXPECT_TRUE(Station().dataChanged);
        }
    }
}

TEST_F(MiningDroneTest, SwitchedToGasWhileMiningItEarnsGasAtOnceAndTheRecordFollowsAtTheNextSurvey) {
    NewStation();
    StartScene();
    Frame();
    MiningDrone& drone = Miner();
    drone.Action();
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Mining"; }, 180));
    // Only the field changes and Action() is not called, so the drone stays in Mining. Income
    // reads the field each frame, while the record keeps 0 until the drone surveys again.
    drone.surveyType = static_cast<int>(SurveyTypes::Gas);
    const double mineral = Station().Mineral(), gas = Station().Gas();
    Frame();
    EXPECT_EQ(Station().Mineral(), mineral);
    EXPECT_GT(Station().Gas(), gas);
    const ShipData& record = (*Record().shipList)[drone.shipIndex];
    EXPECT_EQ(record.surveyType, 0);
    ASSERT_TRUE(RunUntil([&] { return StateOf(drone) == "Surveying"; }, 180));
    Frame();
    EXPECT_EQ(record.surveyType, 1);
}

}  // namespace
}  // namespace dronestest
