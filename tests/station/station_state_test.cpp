/*
 * Checks the station's own state: the resource setters, starting a new game, loading and repairing
 * saved records, and writing files when something changed. Without a saved record, the first frame
 * creates a new game; with one, it loads that record, puts bad values right and fills in missing
 * parts. Later frames write the station and catalog files while dataChanged or catalogChanged is
 * up, so tests change state, run a frame, and then look at the flags, the files and
 * SaveSystem::data.
 */
#include <cmath>
#include <filesystem>
#include <limits>

#include "StationFixture.h"
#include "fabrication/FabricationManager.h"
#include "platform/io/File.h"
#include "station/StationModule.h"

namespace stationtest {
namespace {

using StationState = StationFixture;

// Negative numbers and NaN both end up as zero, and there is no upper limit: money takes 1e300
// unchanged. Crystal and money are kept with the player's data, the other resources in the station
// record.
TEST_F(StationState, SettersStoreNegativeAsZeroAndKeepLargeValues) {
    NewRecord();
    SpaceStation* station = MakeStation();
    station->SetMineral(-5);
    station->SetCrystal(-0.5);
    station->SetGold(2147483647);
    // NaN compares false with everything, so a plain "less than zero" test would let it through.
    station->SetGas(std::numeric_limits<double>::quiet_NaN());
    station->SetBlueprints(-1);
    station->SetMoney(1e300);
    EXPECT_EQ(Record().mineral, 0);
    EXPECT_EQ(SaveSystem::data->crystal, 0);
    EXPECT_EQ(Record().gold, 2147483647);
    EXPECT_EQ(Record().gas, 0);
    EXPECT_EQ(Record().blueprints, 0);
    EXPECT_EQ(station->Money(), 1e300);
    EXPECT_FALSE(station->dataChanged) << "setters leave the flag to whoever changes a resource";
}

// Goes through two stages of missing data: first none at all, then a player without a station. In
// the second, money reads its default of 100 while station resources and the maximum still read 0.
TEST_F(StationState, ResourcesReadZeroWithoutARecordAndSettersDoNothing) {
    SpaceStation* station = MakeStation();
    station->SetMineral(10);
    station->SetMoney(10);
    EXPECT_EQ(station->Mineral(), 0);
    EXPECT_EQ(station->Money(), 0);
    SaveSystem::data.emplace();  // a player record without a station
    EXPECT_EQ(station->Money(), 100);
    EXPECT_EQ(station->Gas(), 0);
    EXPECT_EQ(station->GetMaxResource(), 0);
}

TEST_F(StationState, NewGameAfterTheFirstFrame) {
    // Nothing is saved beforehand, which is what makes this a new game. The record appears with
    // the frame, not with MakeStation.
    MakeStation();
    Frame();
    SpaceStation* station = SpaceStation::instance;
    EXPECT_EQ(station->Money(), 100);
    EXPECT_EQ(station->Crystal(), 10);
    EXPECT_EQ(station->Mineral(), 1500);
    EXPECT_EQ(station->Gas(), 500);
    EXPECT_EQ(station->Organic(), 0);
    EXPECT_EQ(station->Radioactive(), 0);
    EXPECT_EQ(station->GetMaxResource(), 10000);
    EXPECT_EQ(station->totalOfflineMinutes, 60);
    ASSERT_EQ(Record().stationModules->size(), 2u);
    const StationModuleData& center = (*Record().stationModules)[0];
    const StationModuleData& drones = (*Record().stationModules)[1];
    EXPECT_EQ(center.moduleType, static_cast<int>(StationModuleTypes::CommandCenter));
    EXPECT_EQ(center.moduleLevel, 1);
    EXPECT_FALSE(center.isLocked);
    EXPECT_EQ(drones.moduleType, static_cast<int>(StationModuleTypes::DroneControl));
    EXPECT_EQ(drones.moduleLevel, 1);
    ASSERT_EQ(center.components->size(), 4u) << "no research yet: only the base components";
    // The command center's components start at level 1, the drone control's at level 0, although
    // both modules are at level 1.
    for (const auto& c : *center.components) EXPECT_EQ(c.level, 1) << *c.title;
    for (const auto& c : *drones.components) EXPECT_EQ(c.level, 0) << *c.title;
    EXPECT_EQ(SaveSystem::data->workerDroneData->level, 1);
    EXPECT_FALSE(SaveSystem::data->miningDroneData->isLocked);
    EXPECT_TRUE(SaveSystem::data->sentryData->isLocked);
    EXPECT_EQ(SaveSystem::data->sentryData->level, 0);

    // The first frame wrote the new game, and the file holds what memory holds.
    EXPECT_FALSE(station->dataChanged);
    ASSERT_TRUE(std::filesystem::exists(PathOf(SaveSystem::pathFileName)));
    // Memory is dropped before loading, so the values below can come only from the file.
    SaveSystem::data.reset();
    SaveSystem::LoadStation();
    EXPECT_EQ(SaveSystem::data->money, 100);
    EXPECT_EQ(SaveSystem::data->crystal, 10);
    EXPECT_EQ(Record().mineral, 1500);
    EXPECT_EQ(Record().gas, 500);
    // The fourth and last base component, read to see that the whole nested list survived the
    // round trip.
    EXPECT_EQ((*Record().stationModules)[0].components->at(3).level, 1);
    EXPECT_EQ((*Record().stationModules)[1].moduleLevel, 1);

    // Both module objects hang under the structure, the drone control below the command center.
    S::StationModule* top = station->GetSationModule(StationModuleTypes::CommandCenter);
    S::StationModule* below = station->GetSationModule(StationModuleTypes::DroneControl);
    ASSERT_TRUE(top && below);
    EXPECT_EQ(below->transform()->position(), top->bottomConnection->transform.position());
    EXPECT_EQ(station->bottomY, below->bottomConnection->transform.position().y);
}

TEST_F(StationState, EachFileIsWrittenOnceAFrameAndAFailedWriteIsTriedAgain) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    SaveRecord();
    SpaceStation* station = MakeStation();
    auto* fabrication =
        platform::GameObject::Create("Fabrication")->AddComponent<S::Plans::FabricationManager>();
    // Lets loading and its follow-up saves finish, so that both flags are down before the test
    // raises them itself.
    Frame();
    Frame();
    ASSERT_FALSE(station->dataChanged);
    ASSERT_FALSE(station->catalogChanged);
    fabrication->catalog.resize(1);
    fabrication->catalog[0].ItemName = "Hull";

    const std::string stationFile = PathOf(SaveSystem::pathFileName);
    const std::string catalogFile = PathOf(SaveSystem::pathCatalog);
    // Both files are removed, so that their existence later means they were written again.
    std::filesystem::remove(stationFile);
    std::filesystem::remove(catalogFile);

    // A failing station write holds both files back, and both flags stay up.
    platform::File::SetFailWritesForTesting(true);
    // Two changes within one frame. Starting from 100, they give 100 + 5 + 5 = 110, the amount the
    // file has to hold after the retry.
    station->SetMoney(station->Money() + 5);
    station->dataChanged = true;
    station->SetMoney(station->Money() + 5);
    station->dataChanged = true;
    station->catalogChanged = true;
    Frame();
    // The flags must outlast the failure, since they are what makes the next frame try again.
    EXPECT_TRUE(station->dataChanged);
    EXPECT_TRUE(station->catalogChanged);
    EXPECT_FALSE(std::filesystem::exists(stationFile));
    EXPECT_FALSE(std::filesystem::exists(catalogFile));

    platform::File::SetFailWritesForTesting(false);
    // Nothing is changed between the two frames: the retry runs on the flags left standing.
    Frame();
    EXPECT_FALSE(station->dataChanged);
    EXPECT_FALSE(station->catalogChanged);
    ASSERT_TRUE(std::filesystem::exists(stationFile));
    ASSERT_TRUE(std::filesystem::exists(catalogFile));
    SaveSystem::LoadStation();
    EXPECT_EQ(SaveSystem::data->money, 110);

    // Nothing changed since: the next frame writes nothing.
    std::filesystem::remove(stationFile);
    std::filesystem::remove(catalogFile);
    Frame();
    EXPECT_FALSE(std::filesystem::exists(stationFile));
    EXPECT_FALSE(std::filesystem::exists(catalogFile));
}

TEST_F(StationState, LoadingMarksTheResearchOfTheModulesTheStationHas) {
    NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 1);
    AddRecord(StationModuleTypes::Industry, 1);
    AddRecord(StationModuleTypes::Drydock, 2);
    // Topics 0 to 11, all added without being unlocked, so that each one unlocked afterwards is
    // the work of loading.
    for (int i = 0; i < 12; ++i) {
        S::Research::ResearchItem topic;
        topic.Index = i;
        SaveSystem::data->researchItems->push_back(topic);
    }
    SaveRecord();
    MakeStation();
    Frame();
    const auto& topics = *SaveSystem::data->researchItems;
    // Three modules, but just two topics unlocked: having a module does not by itself mean there
    // is a topic for it.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(topics[i].IsUnlocked, i == 7 || i == 11) << "topic " << i;
}

TEST_F(StationState, ShortResearchListsAndStartingShipIds) {
    NewRecord();
    AddRecord(StationModuleTypes::Habitation, 1);
    // Three entries are fewer than the topic indices loading can mark, such as 7 or 11, so it has
    // to check the length before it writes.
    SaveSystem::data->researchItems->resize(3);  // not yet filled by the research panel
    // Ships are added without ids. Loading numbers them in list order from 0, and nextShipId ends
    // one past the last, at 3.
    for (int i = 0; i < 3; ++i) Record().shipList->emplace_back(S::Ships::ShipType::WorkerDrone);
    SaveSystem::data->combatDroneData->level = 4;
    SaveRecord();
    MakeStation();
    Frame();
    const auto& ships = *Record().shipList;
    EXPECT_EQ(ships[0].shipIndex, 0);
    EXPECT_EQ(ships[1].shipIndex, 1);
    EXPECT_EQ(ships[2].shipIndex, 2);
    EXPECT_EQ(SaveSystem::data->nextShipId, 3);
    EXPECT_EQ(SaveSystem::data->combatDroneData->level, 4) << "a drone kind already levelled keeps its level";
    // Unlike the combat drone at 4, the worker drone was left at its default and is at its
    // starting level of 1 after loading.
    EXPECT_EQ(SaveSystem::data->workerDroneData->level, 1);
    EXPECT_FALSE(SaveSystem::data->researchItems->at(2).IsUnlocked);
}

// A save damaged or edited by hand: the station still starts, plays and builds.
TEST_F(StationState, ADamagedSaveStartsAndPlays) {
    SpaceStationData& record = NewRecord();
    AddRecord(StationModuleTypes::CommandCenter, 2);
    StationModuleData& unknown = AddRecord(StationModuleTypes::Industry, 3);
    unknown.moduleType = 42;
    unknown.structuralIntegrity = 50;
    // Taken after both modules were added, since growing the list may move its elements and leave
    // an earlier reference dangling.
    StationModuleData& center = record.stationModules->front();
    // NaN cannot be told apart as damaged or intact by comparing it, so loading replaces it with
    // full integrity, 100.
    center.structuralIntegrity = std::numeric_limits<float>::quiet_NaN();
    center.components->push_back(
        Component(StationAttribyteTypes::Storage, StationModuleTypes::CommandCenter, 2));
    // Attribute 99 is no known kind. Its level 7 and its 3 workers are there to show up in a sum
    // that wrongly includes them.
    auto odd = Component(static_cast<StationAttribyteTypes>(99), StationModuleTypes::CommandCenter, 7, 3);
    center.components->push_back(odd);
    center.components->push_back(
        Component(StationAttribyteTypes::Power, StationModuleTypes::CommandCenter, -4, -2));
    record.mineral = -50;
    record.gas = std::numeric_limits<double>::quiet_NaN();
    record.organic = 1e300;
    // Infinity is brought down to the largest finite double, whereas 1e300, being finite already,
    // is kept as it is.
    record.radioactive = std::numeric_limits<double>::infinity();
    record.goldprints = -3;
    SaveSystem::data->money = -1;
    SaveRecord();

    SpaceStation* station = MakeStation();
    // Several frames, so that the bad values also pass through the regular updates and not just
    // through loading.
    for (int i = 0; i < 5; ++i) Frame();

    EXPECT_EQ(station->Mineral(), 0);
    EXPECT_EQ(station->Gas(), 0);
    EXPECT_EQ(station->Organic(), 1e300);
    EXPECT_EQ(station->Radioactive(), std::numeric_limits<double>::max());
    EXPECT_EQ(station->Goldprints(), 0);
    EXPECT_EQ(station->Money(), 0);
    EXPECT_EQ(Record().stationModules->front().structuralIntegrity, 100);

    // The unknown kind stays in the save, unshown and out of every sum.
    ASSERT_EQ(Record().stationModules->size(), 2u);
    EXPECT_EQ(Record().stationModules->back().moduleType, 42);
    // The unknown module has integrity 50 but is not offered for repair, and the command center
    // was put back to 100.
    EXPECT_EQ(station->GetNextDamagedModule(), nullptr);
    EXPECT_EQ(station->structure->children().size(), 1u);
    // So does the component of an unknown attribute; its workers do not count.
    EXPECT_EQ(station->GetAssignedWorkerCount(), 0);
    // The storage component's level of 2 is all that counts.
    EXPECT_FLOAT_EQ(station->GetStationAttributeLevel(StationAttribyteTypes::Storage), 2);
    auto* power = SpaceStation::FindComponent(Record().stationModules->front(), StationAttribyteTypes::Power);
    // Level -4 and -2 workers are both raised to 0; the component itself is kept.
    EXPECT_EQ(power->level, 0);
    EXPECT_EQ(power->assignedWorkers, 0);
}

TEST_F(StationState, AStationWithoutAModuleListGetsAnEmptyOne) {
    // Removes the list itself rather than emptying it, so code that reads it without checking
    // would fail on the first frame.
    NewRecord().stationModules.reset();
    SaveRecord();
    SpaceStation* station = MakeStation();
    Frame();
    Frame();
    ASSERT_TRUE(Record().stationModules.has_value());
    EXPECT_TRUE(Record().stationModules->empty());
    EXPECT_EQ(station->Money(), 100) << "not a new game: the station record exists";
    // Added at level 1, the module is the first in the new list and has its object at once, with
    // no build to wait for.
    EXPECT_EQ(station->AddModule(StationModuleTypes::CommandCenter, 1), 0);
    EXPECT_NE(station->GetSationModule(StationModuleTypes::CommandCenter), nullptr);
}

}  // namespace
}  // namespace stationtest
