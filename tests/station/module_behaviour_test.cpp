/*
 * Checks how station modules turn their saved records into visible models, production, guest
 * payments and a drydock slot. Most tests fill a record, call Start to save it and bring the
 * station up, then drive the live module through frames, clock steps or direct calls. Start loads
 * the save again, so record references taken before it must not be used afterwards. Rules that
 * need no station, such as the payment share by mood, are called as static functions with values
 * around their thresholds.
 */
#include <cmath>

#include "StationFixture.h"
#include "persistence/ItemData.h"
#include "platform/clock/Clock.h"
#include "platform/render/ParticleSystem.h"
#include "station/AgricultureModule.h"
#include "station/CommandCenter.h"
#include "station/DrydockModule.h"
#include "station/HabitationModule.h"
#include "station/PowerModule.h"
#include "station/StorageModule.h"

namespace stationtest {
namespace {

using A = StationAttribyteTypes;
using M = StationModuleTypes;

class ModuleBehaviour : public StationFixture {
protected:
    // Needs NewRecord and its modules first: the record is written before the station exists
    // because the station reads the file in its first frame. Changes to the record before this
    // call reach the modules; later ones have to go through the live station data.
    SpaceStation* Start() {
        SaveRecord();
        SpaceStation* station = MakeStation();
        Frame();  // the station starts and lays out its modules
        Frame();  // the modules start
        return station;
    }

    template <class T>
    T* Module(SpaceStation* station, M type) {
        // The cast gives null both when the station has no such module and when the module is of
        // another class.
        return dynamic_cast<T*>(station->GetSationModule(type));
    }

    // Reads the models' own active flags in list order, so an expected vector can be compared
    // index by index.
    static std::vector<bool> Shown(const std::vector<platform::Ref<platform::GameObject>>& models) {
        std::vector<bool> out;
        for (const auto& m : models) out.push_back(m->activeSelf());
        return out;
    }
};

TEST_F(ModuleBehaviour, AgricultureGrowsOrganicMatterByTheMinute) {
    NewRecord();
    AddRecord(M::AgricultureHub, 1);
    SpaceStation* station = Start();  // reloads the save, so records are reached through the station
    auto* agriculture = Module<S::AgricultureModule>(station, M::AgricultureHub);
    ASSERT_NE(agriculture, nullptr);
    EXPECT_EQ(Shown(agriculture->domes), (std::vector<bool>{true, false}));
    // Cleared after Start, so organic matter grown during its two frames does not count. Sixty
    // frames of one second at 10 a minute then add a sixth each, and the tolerance absorbs the
    // rounding.
    station->SetOrganic(0);
    for (int i = 0; i < 60; ++i) Frame(1);
    EXPECT_NEAR(station->Organic(), 10, 1e-6) << "base 10 a minute at level 0";

    // Its own level, pens and composters add to it; workers and damage do not matter.
    agriculture->level = 1;
    // Emptied first so that the two components added below are the only ones that count.
    station->GetModuleData(M::AgricultureHub)->components->clear();
    station->GetModuleData(M::AgricultureHub)
        ->components->push_back(Component(A::LivestockPens, M::AgricultureHub, 2));
    station->GetModuleData(M::AgricultureHub)
        ->components->push_back(Component(A::Composter, M::AgricultureHub, 1));
    station->GetModuleData(M::AgricultureHub)->structuralIntegrity = 20;
    station->dataChanged = true;  // as every change of the record does
    // The base of 10 and another 20 from level 1, pens at 2 and a composter at 1 make 30.
    // Integrity of 20 takes nothing off.
    EXPECT_DOUBLE_EQ(agriculture->OrganicPerMinute(), 10 + 10 + 5 + 5);
}

TEST_F(ModuleBehaviour, GuestsPayByMood) {
    // The values fit a straight line from mood 1.5 to 5, held at 0 below and at 1 above. Mood 3.25
    // lies 1.75 into a span of 3.5 and so pays half.
    const std::pair<float, double> moods[] = {{1.4f, 0}, {1.5f, 0}, {3.25f, 0.5}, {5, 1}, {6, 1}};
    for (auto [mood, share] : moods) EXPECT_DOUBLE_EQ(S::HabitationModule::PaymentShare(mood), share) << mood;
}

TEST_F(ModuleBehaviour, TheSettlementPaysGuestsAndChargesWhatTheStocksCover) {
    NewRecord();
    AddRecord(M::Habitation, 1);
    // These moods give shares of 0, 0.5 and 1, which add up to 1.5 full payments.
    for (float mood : {1.5f, 3.25f, 6.0f}) {
        S::Personnel::Guest guest;
        guest.mood = mood;
        Record().guests->push_back(guest);
    }
    SpaceStation* station = Start();
    auto* habitation = Module<S::HabitationModule>(station, M::Habitation);
    station->SetMoney(0);
    // The stocks cover three cases: gas 5 is below its charge of 10, organic 30 is above 27, and
    // mineral 40 equals its charge exactly, which is still enough.
    station->SetGas(5);
    station->SetOrganic(30);
    station->SetMineral(40);
    // Lowered after the setters so that the check below shows the settlement itself raising it.
    station->dataChanged = false;

    // The figures are the full payment for a guest, then the gas, organic and mineral charges.
    // Income is 100 × 1.5 = 150, and a charge that cannot be met is skipped without stopping the
    // others.
    habitation->ProcessGuests({100, 10, 27, 40});
    EXPECT_DOUBLE_EQ(station->Money(), 150);
    EXPECT_EQ(station->Gas(), 5) << "too little gas: gas is not charged";
    EXPECT_EQ(station->Organic(), 3);
    EXPECT_EQ(station->Mineral(), 0);
    EXPECT_TRUE(station->dataChanged);
    EXPECT_EQ(habitation->nextGuestProcessTime, platform::Clock::Now().AddSeconds(60));

    // Without guests the upkeep is still charged.
    Record().guests->clear();
    // Now the gas covers its charge and falls from 100 to 90, while the money stays at 150 because
    // nobody pays.
    station->SetGas(100);
    habitation->ProcessGuests({100, 10, 0, 0});
    EXPECT_DOUBLE_EQ(station->Money(), 150);
    EXPECT_EQ(station->Gas(), 90);
}

TEST_F(ModuleBehaviour, TheHabitationSettlesOncePerPeriodAndTurns) {
    NewRecord();
    AddRecord(M::Habitation, 12);
    SpaceStation* station = Start();
    auto* habitation = Module<S::HabitationModule>(station, M::Habitation);
    EXPECT_EQ(habitation->level, 12);
    // Level 12 shows three of the four habitation models; the fourth is checked at level 16 below.
    EXPECT_EQ(Shown(habitation->modules), (std::vector<bool>{true, true, true, false}));
    const platform::DateTime first = habitation->nextGuestProcessTime;
    const float turned = habitation->transform()->eulerAngles().y;
    EXPECT_EQ(first, platform::Clock::Now().AddSeconds(60));

    // One second short of the period, so the frame that follows must leave the appointed time
    // alone.
    platform::Clock::Advance(59);
    Frame(1);
    EXPECT_EQ(habitation->nextGuestProcessTime, first);
    // Now 61 seconds have passed. The next settlement is counted from the present time, giving
    // second 121, and not from the missed appointment, which would give 120.
    platform::Clock::Advance(2);
    Frame(1);
    EXPECT_EQ(habitation->nextGuestProcessTime, platform::Clock::Now().AddSeconds(60));
    // Two frames of one second make 4 degrees. The turn follows the frame time, not the 61 seconds
    // the clock was moved.
    EXPECT_NEAR(habitation->transform()->eulerAngles().y - turned, 4, 1e-3) << "2 degrees a second";

    station->GetModuleData(M::Habitation)->moduleLevel = 16;
    // The new level is only in the record until LevelUp makes the module take it over and redraw.
    habitation->LevelUp();
    EXPECT_EQ(Shown(habitation->modules), (std::vector<bool>{true, true, true, true}));
}

TEST_F(ModuleBehaviour, TheCommandCenterGrowsAndRaisesAntennas) {
    // The pairs sit on both sides of the steps: the body changes at levels 5 and 12.
    const std::pair<int, int> bodies[] = {{0, 0}, {4, 0}, {5, 1}, {11, 1}, {12, 2}, {20, 2}};
    for (auto [level, body] : bodies) EXPECT_EQ(S::CommandCenter::BodyIndex(level), body) << level;
    const std::pair<int, int> antennas[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {14, 3}, {19, 4}};
    for (auto [level, count] : antennas) EXPECT_EQ(S::CommandCenter::AntennaCount(level), count) << level;

    NewRecord();
    StationModuleData& center = AddRecord(M::CommandCenter, 5);
    // Communications 7 with three workers on board: 7 × 1.3 = 9.1, two antennas.
    center.components->push_back(Component(A::Communications, M::CommandCenter, 7, 2));
    // This component has level 0 but its worker still counts towards the three on board, which is
    // what lifts the communications above 9.
    center.components->push_back(Component(A::Power, M::CommandCenter, 0, 1));
    SpaceStation* station = Start();
    auto* module = Module<S::CommandCenter>(station, M::CommandCenter);
    EXPECT_EQ(Shown(module->modules), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Shown(module->comms), (std::vector<bool>{true, true, false, false}));

    // The body follows the level it has reached once the upgrade is complete.
    SpaceStation::FindComponent(*station->GetModuleData(M::CommandCenter), A::Power)->assignedWorkers = 0;
    // With two workers left the communications come to 7 × 1.2 = 8.4, which is below the 9 that
    // earns a second antenna. The second one must stay up all the same.
    station->GetModuleData(M::CommandCenter)->moduleLevel = 12;
    module->LevelUp();
    EXPECT_EQ(Shown(module->modules), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Shown(module->comms), (std::vector<bool>{true, true, false, false}))
        << "antennas never come down";
}

TEST_F(ModuleBehaviour, TheIndustrialModuleShowsItsStorageAndCrafting) {
    // Each pair is a storage level and the indices of the units shown. Low units drop out as the
    // level rises, until from 18 on unit 5 stands alone.
    const std::pair<int, std::vector<int>> units[] = {{0, {}},
                                                      {1, {0, 1, 2, 3, 4}},
                                                      {3, {0, 1, 2, 3, 4}},
                                                      {4, {1, 2, 3, 4}},
                                                      {10, {2, 3, 4}},
                                                      {11, {3, 4}},
                                                      {17, {4}},
                                                      {18, {5}},
                                                      {30, {5}}};
    for (const auto& [level, shown] : units)
        EXPECT_EQ(S::StorageModule::StorageUnitsFor(level), shown) << level;

    NewRecord();
    AddRecord(M::Industry, 2);
    SpaceStation* station = Start();
    auto* industry = Module<S::StorageModule>(station, M::Industry);
    // Module level 2 alone shows nothing: sections and units depend on the levels of the
    // components.
    EXPECT_EQ(Shown(industry->moduleSections), (std::vector<bool>{false, false}));
    EXPECT_EQ(Shown(industry->storageUnits), std::vector<bool>(6, false));

    // Changing component levels does not have to redraw the models, so LevelUp is called once both
    // are set. Storage 18 leaves just the last of the six units visible.
    station->UpdateModuleComponentLevel(M::Industry, A::Storage, 18);
    station->UpdateModuleComponentLevel(M::Industry, A::Crafting, 1);
    industry->LevelUp();
    EXPECT_EQ(Shown(industry->moduleSections), (std::vector<bool>{true, true}));
    EXPECT_EQ(Shown(industry->storageUnits), (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(ModuleBehaviour, ThePowerModuleShowsOneSolarPanel) {
    NewRecord();
    AddRecord(M::PowerModule, 7);
    SpaceStation* station = Start();
    auto* power = Module<S::PowerModule>(station, M::PowerModule);
    EXPECT_EQ(Shown(power->solarPanels), (std::vector<bool>{true, false, false}));
}

TEST_F(ModuleBehaviour, TheDrydockShowsTheShipInItsSlotUntilItIsDone) {
    EXPECT_EQ(S::DrydockModule::ShipModelIndex("HeavyFighter"), 3);
    EXPECT_EQ(S::DrydockModule::ShipModelIndex("HeavyFrigate"), 6);
    EXPECT_EQ(S::DrydockModule::ShipModelIndex("MiningLaser"), 0);

    NewRecord();
    AddRecord(M::Drydock, 1);
    SpaceStation* station = Start();
    auto* dock = Module<S::DrydockModule>(station, M::Drydock);
    EXPECT_TRUE(dock->IsQueueOpen());

    S::Plans::ItemData ship;
    ship.Id = 41;
    ship.ItemName = "HeavyFighter";
    ship.CompletedTime = platform::Clock::Now().AddMinutes(5);
    // Queuing closes the slot, stores the item's id and completion time in the save record, and
    // places a model under shipLocation.
    dock->AddToBuildQueue(ship);
    EXPECT_FALSE(dock->IsQueueOpen());
    ASSERT_TRUE(Record().drydockQueueItem);
    EXPECT_EQ(Record().drydockQueueItem->itemId, 41);
    EXPECT_EQ(Record().drydockQueueItem->completedTime, ship.CompletedTime);
    platform::GameObject* model = dock->shipModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "HeavyFighter");
    EXPECT_EQ(model->parent(), dock->shipLocation.get());
    for (auto* effect : model->GetComponentsInChildren<platform::ParticleSystem>(true))
        EXPECT_FALSE(effect->isPlaying());

    // A frame before the completion time must leave the model in place.
    Frame();
    EXPECT_NE(dock->shipModel(), nullptr);
    // One second past the five minutes. The frame after it lets the dock notice and remove the
    // model, so the pointer taken above must not be used from here on.
    platform::Clock::Advance(5 * 60 + 1);
    Frame();
    EXPECT_EQ(dock->shipModel(), nullptr);
    EXPECT_TRUE(dock->IsQueueOpen()) << "a finished ship frees the slot for the next";
}

}  // namespace
}  // namespace stationtest
