// A save at the end of every range: each level and count INT_MAX, each stock the largest there is. The
// welcome scene and the main view start on it and play a little; under the sanitizers any overflow in a
// figure derived from it stops the test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveRecordMaps.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "station/SpaceStation.h"
#include "support/SaveFixture.h"

namespace {

using namespace com::Kelmora::Farholm::Scripts;
// Signed int32_t arithmetic that passes this value is undefined, so kMax + 1 or kMax * 2 in a
// derived figure is what the sanitizers catch.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Gives the ship one component for each value from 0 up to Shielding. The loop relies on those
// values being contiguous with Shielding last; a component type added after it would go untested.
Ships::ShipData MaxShip(Ships::ShipType type, int32_t id) {
    Ships::ShipData ship(type);
    ship.level = kMax;
    ship.shipIndex = id;
    ship.isLocked = false;
    ship.durability = std::numeric_limits<float>::max();
    ship.surveyType = kMax;
    for (int c = 0; c <= static_cast<int>(Ships::ShipComponentType::Shielding); ++c) {
        Ships::ShipComponentData& component = ship.components->emplace_back();
        component.shipType = type;
        component.componentType = static_cast<Ships::ShipComponentType>(c);
        component.level = kMax;
        component.isLocked = false;
    }
    return ship;
}

Saves::SaveData EveryLimit() {
    Saves::SaveData game;
    // A double past its maximum turns into infinity instead of trapping, so the sanitizers may
    // stay quiet here; the isfinite check at the end of the test covers that side.
    game.money = game.crystal = std::numeric_limits<double>::max();
    game.weekCount = game.loggedDays = game.dayOfWeek = kMax;
    game.nextExpeditionId = game.nextShipId = kMax;
    for (int i = 0; i < 7; ++i) game.weeklyRewards->emplace_back(i, kMax);
    for (int i = 0; i < 12; ++i) {
        Research::ResearchItem& topic = game.researchItems->emplace_back();
        topic.Index = i;
        topic.IsUnlocked = true;
    }
    game.workerDroneData = MaxShip(Ships::ShipType::WorkerDrone, 0);
    game.miningDroneData = MaxShip(Ships::ShipType::MiningDrone, 0);
    game.combatDroneData = MaxShip(Ships::ShipType::CombatDrone, 0);
    game.sentryData = MaxShip(Ships::ShipType::Sentry, 0);

    Saves::StarSystem system;
    system.spaceStation.emplace();
    system.jumpGates.emplace();
    // This reference points into the local system, so all the filling has to happen before system
    // is moved into the list at the end.
    SpaceStationData& station = *system.spaceStation;
    station.mineral = station.gas = station.organic = station.radioactive = std::numeric_limits<double>::max();
    station.maxResource = std::numeric_limits<double>::max();
    for (int32_t* stock :
         {&station.argon, &station.xenon, &station.radon, &station.aluminum, &station.copper, &station.silver,
          &station.gold, &station.platinum, &station.titanium, &station.palladium, &station.plutonium,
          &station.blueprints, &station.goldprints, &station.maxInventory})
        *stock = kMax;
    // Each module kind gets each attribute, also pairs a normal game may not have, so no level
    // lookup escapes the limit. Both loops need contiguous enum values that end at the named one.
    for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind) {
        StationModuleData& module = station.stationModules->emplace_back(static_cast<StationModuleTypes>(kind));
        module.moduleLevel = kMax;
        module.isLocked = false;
        for (int attribute = 0; attribute <= static_cast<int>(StationAttribyteTypes::FleetControl); ++attribute) {
            StationComponents::ModuleComponentData& component = module.components->emplace_back();
            component.attributeType = static_cast<StationAttribyteTypes>(attribute);
            component.moduleType = static_cast<StationModuleTypes>(kind);
            component.level = kMax;
            component.assignedWorkers = kMax;
            component.boxLocation = std::vector<float>{0, 0, 0};
        }
    }
    for (int i = 0; i < 40; ++i) {
        // The type runs through 4 to 7: i = 0 gives 4, i = 5 gives 5 and i = 39 gives 7, which
        // makes ten ships of each.
        auto type = static_cast<Ships::ShipType>(4 + i % 4);
        Ships::ShipData ship = MaxShip(type, i);
        // Ships on the list carry no component list at all, unlike the four drones above, so the
        // absent list is played as well.
        ship.components.reset();
        ship.homePos = std::vector<float>{0, 0, 0};
        station.shipList->push_back(std::move(ship));
    }
    for (int i = 0; i < 10; ++i) {
        Plans::InventoryItemData& item = station.storage->emplace_back();
        item.id = i;
        item.count = kMax;
        item.pricePerUnit = kMax;
    }
    game.starSystems->push_back(std::move(system));
    return game;
}

class SaveLimitsTest : public testsupport::SaveFixture {};

TEST_F(SaveLimitsTest, EveryLevelAndCountAtItsLimitStartsAndPlaysClean) {
    // The file has to be in place before the welcome scene starts, since that is the record the
    // scene is meant to find.
    WriteBytes(PathOf("/station.kmv"), Saves::WriteSaveData(EveryLimit()));
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kWelcomeScene);
    platform::Engine::RunFrame(1.0f / 60);
    ASSERT_TRUE(platform::ui::EventSystem::Click(platform::GameObject::Find(scenes::kWelcomeContinuePath)));
    // 180 steps of 1/60 make three seconds of play. The frame time and the clock are separate
    // inputs, so both advance by the same step.
    for (int frame = 0; frame < 180; ++frame) {
        platform::Engine::RunFrame(1.0f / 60);
        platform::Clock::Advance(1.0 / 60);
    }
    SpaceStation* station = SpaceStation::instance;
    ASSERT_NE(station, nullptr);
    // Had the file been set aside, a new game would be running and the checks on the station would
    // prove nothing about the limits.
    EXPECT_FALSE(SaveSystem::keptAside);
    EXPECT_GT(station->totalOfflineMinutes, 0) << "no wrap to a negative cap";
    EXPECT_TRUE(std::isfinite(station->GetStationAttributeLevel(StationAttribyteTypes::Scanning)));
}

}  // namespace
