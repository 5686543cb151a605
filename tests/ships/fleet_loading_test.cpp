/*
 * Checks how a saved ship list turns into live ships and how its records are repaired on the way:
 * the starting fleet, docks, ids, damaged entries, kinds that cannot be built, and one drone's
 * round trip through its record. Most tests fill Record().shipList, build the world, call
 * LoadShips() and compare Live() with the list. Two counts run side by side here. A ship's index
 * is the position of its record in the list, with nextShipId following the list's size, while
 * nextDronePos counts the docks taken, which leaves out sentries and records that are not loaded.
 */
#include <cmath>
#include <limits>
#include <optional>

#include "fleet_fixture.h"
#include "persistence/records/ExpeditionSaveData.h"
#include "platform/core/Transform.h"
#include "ships/DroneControl.h"
#include "ships/Sentry.h"
#include "ships/states/StateMachine.h"

namespace shipstest {
namespace {

using S::Ships::ShipWeaponType;

class FleetLoading : public FleetFixture {};

// Compares coordinate by coordinate with room for float rounding. A coordinate that is not a
// number fails the check, so this also catches a bad position that slipped through.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Expects homePos to be present with three values, so use it on records that have been loaded or
// written by the fleet, not on raw damaged ones.
Vector3 Home(const ShipData& r) { return {(*r.homePos)[0], (*r.homePos)[1], (*r.homePos)[2]}; }

TEST_F(FleetLoading, ANewStationGetsAWorkerAMiningAndACombatDroneNumberedFromZero) {
    // A counter left running by an earlier star system must not shift the new fleet off its records.
    for (int counter : {0, 7}) {
        SCOPED_TRACE(counter);
        // SetUp() runs once for the whole test, so the second pass has to clear the ships and the
        // engine's objects of the first by itself.
        ShipManager::ResetShared();
        platform::Engine::Reset();
        NewSave();
        // If the counter were trusted, the second pass would number its drones 7, 8 and 9; the
        // checks ask for 0, 1 and 2 and a counter of 3 both times.
        SaveSystem::data->nextShipId = counter;
        MakeWorld();
        station->dataChanged = false;

        // A null list stands for a station that has no ships yet and asks for the starting fleet.
        fleet->LoadShips(nullptr);

        const std::vector<Ship*> drones = Live();
        ASSERT_EQ(drones.size(), 3u);
        const ShipType kinds[] = {ShipType::WorkerDrone, ShipType::MiningDrone, ShipType::CombatDrone};
        const std::vector<ShipData>& records = *Record().shipList;
        ASSERT_EQ(records.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(drones[i]->shipType, kinds[i]);
            EXPECT_EQ(drones[i]->shipId, i);
            EXPECT_EQ(drones[i]->shipIndex, i);
            ExpectNear(drones[i]->transform()->position(), Dock(i));
            EXPECT_EQ(records[i].shipType, kinds[i]);
            EXPECT_EQ(records[i].shipIndex, i);
            ExpectNear(Home(records[i]), Dock(i));
            // Bought, not started: a record marked active would earn offline income it never worked for.
            EXPECT_FALSE(records[i].isActive);
            EXPECT_FLOAT_EQ(records[i].durability, 1);
        }
        EXPECT_EQ(SaveSystem::data->nextShipId, 3);
        EXPECT_EQ(fleet->nextDronePos, 3);
        EXPECT_TRUE(station->dataChanged);
    }
}

TEST_F(FleetLoading, BoughtDronesDockOnTheLiveDroneControlModulesArmsFacingAwayFromTheirLookAtPoints) {
    NewSave();
    MakeWorld();
    fleet->LoadShips(nullptr);
    for (int i = 0; i < 4; ++i) fleet->CreateMiningDrone();
    // Where the station puts the module: right under the command center.
    auto* module = dynamic_cast<S::DroneControl*>(PlaceModule(StationModuleTypes::DroneControl, {0, -44, 0}));
    ASSERT_NE(module, nullptr);
    // Level 24 gives an arm count of 24 / 5 = 4, and with the arm that is always there that makes
    // five arms, or four points to an arm.
    ASSERT_GE(module->shipDockPoints.size(), 20u);  // every arm up to module level 24
    const std::vector<Ship*> drones = Live();
    ASSERT_EQ(drones.size(), 7u);
    for (size_t i = 0; i < drones.size(); ++i) {
        ExpectNear(drones[i]->transform()->position(), module->shipDockPoints[i]->transform.position());
        const Vector3 look = fleet->GetShipOrigin(static_cast<int>(i)).first;
        // The drone faces opposite to the look-at point, with height ignored: a point at (3, 5, 4)
        // gives the direction (-0.6, 0, -0.8).
        ExpectNear(drones[i]->transform()->forward(), platform::Normalized(Vector3{-look.x, 0, -look.z}));
    }
}

TEST_F(FleetLoading, OldRecordsThatAllCarryIdZeroAreNumberedByPosition) {
    for (int count : {3, 5}) {
        SCOPED_TRACE(count);
        ShipManager::ResetShared();
        platform::Engine::Reset();
        NewSave();
        const ShipType kinds[] = {ShipType::WorkerDrone, ShipType::MiningDrone, ShipType::CombatDrone,
                                  ShipType::MiningDrone, ShipType::WorkerDrone};
        Record().shipList.emplace();
        // All records carry index 0, so the list position is the one thing that tells them apart;
        // the homes lie 10 units from each other.
        for (int i = 0; i < count; ++i) Record().shipList->push_back(Saved(kinds[i], 0, {10.0f * i, -56, 0}));
        SaveSystem::data->nextShipId = 0;
        MakeWorld();

        fleet->LoadShips(&*Record().shipList);
        // The numbering has to hold after the station's own pass over its drones too, so this runs
        // before the checks.
        station->InitDroneData();

        for (int i = 0; i < count; ++i) {
            EXPECT_EQ((*Record().shipList)[i].shipIndex, i);
            EXPECT_EQ(Live()[i]->shipIndex, i);
        }
        EXPECT_EQ(SaveSystem::data->nextShipId, count);
        Ship* bought = fleet->CreateWorkerDrone();
        // With three old records the bought drone gets index 3 and Dock(3), with five it gets 5
        // and Dock(5): the repaired counter must already be right when the purchase reads it.
        EXPECT_EQ(bought->shipIndex, count);
        EXPECT_EQ(Record().shipList->back().shipIndex, count);
        ExpectNear(bought->homePos, Dock(count));
    }
}

TEST_F(FleetLoading, DronesStandAtTheirSavedDocksIdleAndTheNextOneTakesTheDockAfterTheLastDrone) {
    NewSave();
    Record().shipList.emplace();
    // Refers to the vector itself, so it stays valid when the purchase below adds a sixth record;
    // a reference to a single record might not.
    auto& list = *Record().shipList;
    list.push_back(Saved(ShipType::WorkerDrone, 0, {12, -56, 3.5f}));
    list.push_back(Saved(ShipType::Sentry, 1, {0, 0, 40}));
    list.push_back(Saved(ShipType::MiningDrone, 2, {12, -56, -3.5f}));
    list.push_back(Saved(ShipType::Sentry, 3, {30, 0, 0}));
    list.push_back(Saved(ShipType::CombatDrone, 4, {-3.5f, -56, 12}));
    for (ShipData& r : list) r.isActive = true;  // but none of them is on an expedition
    list[2].surveyType = 1;
    SaveSystem::data->nextShipId = 5;
    MakeWorld();

    fleet->LoadShips(&list);
    Frame();

    const std::vector<Ship*> ships = Live();
    ASSERT_EQ(ships.size(), 5u);
    for (size_t i = 0; i < ships.size(); ++i) {
        ExpectNear(ships[i]->transform()->position(), Home(list[i]));
        EXPECT_FALSE(ships[i]->isActive) << i;
        EXPECT_EQ(ships[i]->shipIndex, static_cast<int>(i));
        // Some ships have no state machine, and for those the state check is skipped.
        if (auto* machine = ships[i]->Machine()) {
            EXPECT_EQ(machine->GetState(), "Idle") << i;
        }
    }
    EXPECT_EQ(ships[2]->surveyType, 1);
    for (int i : {1, 3}) {
        auto* sentry = dynamic_cast<S::Ships::Sentry*>(ships[i]);
        ASSERT_NE(sentry, nullptr);
        EXPECT_EQ(sentry->weapon0Type, ShipWeaponType::Autocannon);
        EXPECT_FALSE(sentry->isMovable);
        EXPECT_FALSE(sentry->directional->activeSelf());
        EXPECT_FALSE(sentry->weaponRange->activeSelf());
    }

    // Five ships are loaded but the two sentries hold no dock, so three drones fill docks 0 to 2.
    // The next drone therefore gets Dock(3), while its id is 5, after all five records.
    EXPECT_EQ(fleet->nextDronePos, 3);
    Ship* bought = fleet->CreateMiningDrone();
    ExpectNear(bought->homePos, Dock(3));
    EXPECT_EQ(bought->shipId, 5);
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(list.back().shipIndex, 5);
    EXPECT_EQ(SaveSystem::data->nextShipId, 6);
    EXPECT_EQ(fleet->nextDronePos, 4);
}

TEST_F(FleetLoading, ASentryStandsAheadOfTheStationAndTakesNoDock) {
    NewSave();
    MakeWorld();
    fleet->LoadShips(nullptr);
    const ShipData record = fleet->CreateSentry();
    EXPECT_EQ(record.shipType, ShipType::Sentry);
    // The sentry takes the next id, 3, and moves the id counter to 4, but nextDronePos below stays
    // at 3.
    EXPECT_EQ(record.shipIndex, 3);
    EXPECT_EQ(record.weapon0Type, 0);
    ExpectNear(Home(record), {0, 0, 40});
    ExpectNear(Live().back()->transform()->position(), {0, 0, 40});
    EXPECT_EQ(SaveSystem::data->nextShipId, 4);
    EXPECT_EQ(fleet->nextDronePos, 3);
    EXPECT_EQ(Record().shipList->size(), 4u);

    // The mount shows its own model; an empty mount carries autocannons, an unknown value nothing.
    auto* sentry = dynamic_cast<S::Ships::Sentry*>(Live().back());
    ASSERT_NE(sentry, nullptr);
    struct Mount {
        std::optional<ShipWeaponType> weapon;
        bool cannons, beams, pods;
    };
    // The last row casts a number outside the three weapons used here, as a damaged save might
    // hold; no model may be shown for it.
    const Mount mounts[] = {{std::nullopt, true, false, false},
                            {ShipWeaponType::Autocannon, true, false, false},
                            {ShipWeaponType::Beams, false, true, false},
                            {ShipWeaponType::MissilePods, false, false, true},
                            {static_cast<ShipWeaponType>(7), false, false, false}};
    for (const Mount& m : mounts) {
        sentry->weapon0Type = m.weapon;
        // The visible model is brought in line with the mount during a frame, so the frame has to
        // come between the change and the checks.
        Frame();
        EXPECT_EQ(sentry->autoCannons->activeSelf(), m.cannons);
        EXPECT_EQ(sentry->beams->activeSelf(), m.beams);
        EXPECT_EQ(sentry->missilePods->activeSelf(), m.pods);
    }
    EXPECT_FLOAT_EQ(sentry->maxSpeed, 0);
    // Unlike the mount models, the direction and range markers must follow at once, with no frame
    // in between.
    sentry->SetMovable(true);
    EXPECT_TRUE(sentry->directional->activeSelf());
    EXPECT_TRUE(sentry->weaponRange->activeSelf());
}

// What a damaged or hand-edited ship list turns into: every usable drone survives.
TEST_F(FleetLoading, AHostileShipListLoadsEveryUsableDroneAndRepairsItsRecords) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    NewSave();
    S::Expeditions::ExpeditionSaveData running;
    // Id 4 is the one expedition that is running. Below, one record points to it and another to
    // 99, so one assignment must survive and the other must be dropped.
    running.id = 4;
    Record().currentExpeditions->push_back(running);

    Record().shipList.emplace();
    auto& list = *Record().shipList;
    // The returned reference is good until the next add(), which may move the records, so each
    // record is completed before the next one is added.
    auto add = [&](ShipType type, int index, Vector3 home) -> ShipData& {
        list.push_back(Saved(type, index, home));
        return list.back();
    };
    add(ShipType::WorkerDrone, 0, {12, -56, 3.5f}).durability = -0.5f;
    add(static_cast<ShipType>(42), 1, {0, 0, 0});
    add(ShipType::MiningDrone, 0, {nan, 0, 0}).durability = 3;
    add(ShipType::Freighter, 2, {0, 0, 0});
    ShipData& away = add(ShipType::CombatDrone, -7, {-3.5f, -56, 12});
    away.expeditionId = 99;  // no such expedition
    away.isAssigned = true;
    away.isActive = true;
    ShipData& assigned = add(ShipType::MiningDrone, 2, {20, -56, 3.5f});
    assigned.expeditionId = 4;
    assigned.isAssigned = true;
    assigned.isActive = true;
    assigned.durability = nan;
    add(ShipType::Sentry, 3, {0, 0, 0}).homePos = std::vector<float>{1};
    add(static_cast<ShipType>(-1), 9, {0, 0, 0});
    SaveSystem::data->nextShipId = 2;
    MakeWorld();
    station->dataChanged = false;

    // LoadShips() repairs the list in place, so a copy is needed to prove which records were left
    // alone.
    const std::vector<ShipData> before = list;
    fleet->LoadShips(&list);

    // The two unknown kinds and the visitor kind stay as they were, in their places; five drones load,
    // each indexed by its position in the list.
    ASSERT_EQ(list.size(), 8u);
    for (int i : {1, 3, 7}) {
        EXPECT_EQ(list[i].shipType, before[i].shipType);
        EXPECT_EQ(list[i].shipIndex, before[i].shipIndex);
        EXPECT_EQ(list[i].homePos, before[i].homePos);
    }
    // List positions of the records that load. Live ships are packed without gaps, so ships[2]
    // belongs to list[4] and ships[3] to list[5].
    const int drones[] = {0, 2, 4, 5, 6};
    const std::vector<Ship*> ships = Live();
    ASSERT_EQ(ships.size(), 5u);
    for (int n = 0; n < 5; ++n) {
        const int i = drones[n];
        EXPECT_EQ(list[i].shipType, before[i].shipType);
        EXPECT_EQ(list[i].shipIndex, i);
        EXPECT_EQ(ships[n]->shipIndex, i);
        EXPECT_GE(ships[n]->durability, 0);
        EXPECT_LE(ships[n]->durability, 1);
    }
    // Durability is held between 0 and 1: -0.5 becomes 0 and 3 becomes 1. A value that is not a
    // number cannot be clamped by comparison and comes back as full, 1.
    EXPECT_FLOAT_EQ(list[0].durability, 0);
    EXPECT_FLOAT_EQ(list[2].durability, 1);
    EXPECT_FLOAT_EQ(list[5].durability, 1);
    // A position that is not a number puts the drone on the dock its place in the fleet gives it.
    ExpectNear(Home(list[2]), Dock(1));
    ExpectNear(ships[1]->transform()->position(), Dock(1));
    // The saved home has a single value, too few for a position, so the sentry goes to its
    // standard place ahead of the station.
    ExpectNear(Home(list[6]), ShipManager::kSentryOffset);
    // Only the drone of a running expedition stays away.
    EXPECT_FALSE(list[4].expeditionId.has_value());
    EXPECT_FALSE(list[4].isAssigned);
    EXPECT_FALSE(ships[2]->isAssigned);
    EXPECT_EQ(list[5].expeditionId, 4);
    EXPECT_TRUE(ships[3]->isAssigned);
    EXPECT_TRUE(ships[3]->isActive);

    // The next drone's id is its position: after every record, kept or loaded.
    EXPECT_EQ(SaveSystem::data->nextShipId, 8);
    // The worker, the combat drone and the two mining drones take docks; the sentry does not, and
    // neither do the three records that were kept unloaded.
    EXPECT_EQ(fleet->nextDronePos, 4);
    EXPECT_TRUE(station->dataChanged);
    EXPECT_TRUE(LogMentions("Kept 3 ship records"));
}

// A record of a kind this version cannot build, as a newer version may write one: it goes through a
// load and a save unchanged, and the drones and ids around it follow their rules.
TEST_F(FleetLoading, ARecordOfAnotherKindIsWrittenBackAsItWasRead) {
    NewSave();
    Record().shipList.emplace();
    auto& list = *Record().shipList;
    list.push_back(Saved(ShipType::WorkerDrone, 0, {12, -56, 3.5f}));
    ShipData frigate = Saved(ShipType::Frigate, 1, {400, 20, -300});
    // These values differ from the ones Saved() fills in, so a record that was rebuilt instead of
    // kept would be noticed.
    frigate.level = 9;
    frigate.durability = 0.25f;
    frigate.isActive = true;
    frigate.weapon2Type = 2;
    frigate.upgradeCompleteTime = platform::DateTime(2031, 5, 6, 7, 8, 9, platform::DateTimeKind::Local);
    list.push_back(frigate);
    list.push_back(Saved(ShipType::MiningDrone, 2, {20, -56, 3.5f}));
    SaveSystem::data->nextShipId = 3;
    ASSERT_TRUE(SaveSystem::SaveStation());
    // Dropping the save forces the next read to come from what was written. It also ends the life
    // of `list`, so the code below goes through Record() again.
    SaveSystem::data.reset();
    ASSERT_NE(SaveSystem::LoadStation(), nullptr);
    MakeWorld();

    fleet->LoadShips(&*Record().shipList);
    // Buying a drone after loading shows that the frigate's place still counts: the new record
    // must come fourth, with index 3.
    fleet->CreateCombatDrone();
    ASSERT_TRUE(SaveSystem::SaveStation());
    SaveSystem::data.reset();
    ASSERT_NE(SaveSystem::LoadStation(), nullptr);

    const std::vector<ShipData>& read = *Record().shipList;
    ASSERT_EQ(read.size(), 4u);
    const ShipData& kept = read[1];
    EXPECT_EQ(kept.shipType, ShipType::Frigate);
    EXPECT_EQ(kept.shipIndex, 1);
    EXPECT_EQ(kept.level, 9);
    EXPECT_FLOAT_EQ(kept.durability, 0.25f);
    EXPECT_TRUE(kept.isActive);
    EXPECT_EQ(kept.weapon2Type, 2);
    // `frigate` is a local copy, so it is still there to compare with after both reloads.
    EXPECT_EQ(kept.homePos, frigate.homePos);
    EXPECT_EQ(kept.upgradeCompleteTime, frigate.upgradeCompleteTime);
    for (int i : {0, 2, 3}) EXPECT_EQ(read[i].shipIndex, i);
    EXPECT_EQ(read[3].shipType, ShipType::CombatDrone);
    EXPECT_EQ(SaveSystem::data->nextShipId, 4);
}

TEST_F(FleetLoading, AListWithNoDroneGetsTheStartingFleetAfterWhatItHolds) {
    NewSave();
    Record().shipList.emplace();
    // The list is not empty, yet holds nothing the station can use, so the starting fleet is added
    // behind the frigate.
    Record().shipList->push_back(Saved(ShipType::Frigate, 0, {400, 20, -300}));
    MakeWorld();
    fleet->LoadShips(&*Record().shipList);
    const std::vector<ShipData>& list = *Record().shipList;
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].shipType, ShipType::Frigate);
    const ShipType kinds[] = {ShipType::WorkerDrone, ShipType::MiningDrone, ShipType::CombatDrone};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(list[i].shipType, kinds[i - 1]);
        EXPECT_EQ(list[i].shipIndex, i);
        // The frigate shifts the ids but not the docks: the worker has index 1 and stands at
        // Dock(0).
        ExpectNear(Live()[i - 1]->transform()->position(), Dock(i - 1));
    }
    EXPECT_EQ(SaveSystem::data->nextShipId, 4);
}

TEST_F(FleetLoading, ADronesRecordCarriesItsStateAndLoadsBackIntoTheSameDrone) {
    NewSave();
    MakeWorld();
    fleet->LoadShips(nullptr);
    Ship* drone = Live()[1];
    drone->durability = 0.4f;
    drone->level = 3;
    drone->surveyType = 1;
    drone->homePos = {20, -56, -3.5f};
    drone->weapon1Type = ShipWeaponType::MissilePods;

    // Taken now, while durability is 0.4 and the drone is idle; the changes to the drone further
    // down do not reach this copy.
    ShipData record = drone->BuildShipData();
    EXPECT_EQ(record.shipIndex, drone->shipId);
    // An empty mount is written as 0, while a fitted one is written as the number of its weapon.
    EXPECT_EQ(record.weapon0Type, 0);
    EXPECT_EQ(record.weapon1Type, static_cast<int>(ShipWeaponType::MissilePods));
    EXPECT_FALSE(record.isActive);
    drone->isActive = true;
    EXPECT_TRUE(drone->BuildShipData().isActive);
    drone->durability = 0;
    // A drone at zero durability is recorded as inactive even though its own flag is still set, so
    // the record's flag depends on both.
    EXPECT_FALSE(drone->BuildShipData().isActive);

    Ship* copy = platform::Instantiate(scenes::MiningDroneTemplate(), fleet->droneCollection.get());
    // The index passed in wins over the one in the record: the record says 1, the copy ends up
    // with 6.
    copy->InitDrone(record, 6, false);
    EXPECT_EQ(copy->shipIndex, 6);
    EXPECT_FLOAT_EQ(copy->durability, 0.4f);
    EXPECT_EQ(copy->level, 3);
    EXPECT_EQ(copy->surveyType, 1);
    EXPECT_EQ(copy->shipType, ShipType::MiningDrone);
    EXPECT_FALSE(copy->isLocked);
    // The saved home is applied relative to the parent, the fleet's drone collection, so the local
    // position is the one to compare.
    ExpectNear(copy->transform()->localPosition, {20, -56, -3.5f});
}

}  // namespace
}  // namespace shipstest
