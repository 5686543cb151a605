#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/drones/DronesBuilder.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "ships/ShipManager.h"
#include "ships/mining/MiningDrone.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/WorkerDrone.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"
#include "support/SaveFixture.h"

namespace dronestest {

namespace S = com::Kelmora::Farholm::Scripts;
using S::SpaceStation;
using S::SpaceStationData;
using S::StationModule;
using S::StationModuleData;
using S::Ships::MiningDrone;
using S::Ships::ShipComponentData;
using S::Ships::ShipComponentType;
using S::Ships::ShipData;
using S::Ships::ShipManager;
using S::Ships::ShipType;
using S::Ships::WorkerDrone;

// The main view's station, fleet and (when asked for) asteroid belt, built by the game's own builders
// on a save of the test's making, with the simulated clock and a seeded random source.
class DronesFixture : public testsupport::SaveFixture {
protected:
    static constexpr float kFrame = 1.0f / 30;

    void SetUp() override {
        SaveFixture::SetUp();
        ShipManager::ResetShared();
        platform::Random::InitState(20240501);
        platform::Time::timeScale = 1;
    }

    void TearDown() override {
        SaveFixture::TearDown();
        ShipManager::ResetShared();
        platform::Time::timeScale = 1;
    }

    // A save whose station has a command center and a drone control module at level 1.
    SpaceStationData& NewStation(double mineral = 1000, double gas = 1000) {
        SaveSystem::data.emplace();
        S::Saves::StarSystem system;
        system.spaceStation.emplace();
        system.jumpGates.emplace();
        SaveSystem::data->starSystems->push_back(std::move(system));
        SpaceStationData& station = *SaveSystem::GetSelectedSpaceStationData();
        station.mineral = mineral;
        station.gas = gas;
        AddModule(StationModuleTypes::CommandCenter, 1);
        AddModule(StationModuleTypes::DroneControl, 1);
        return station;
    }

    StationModuleData& AddModule(StationModuleTypes type, int level) {
        StationModuleData module(type);
        module.moduleLevel = level;
        module.isLocked = false;
        auto& modules = *SaveSystem::GetSelectedSpaceStationData()->stationModules;
        modules.push_back(std::move(module));
        return modules.back();
    }

    // A module record of the save being prepared, before the scene starts.
    static StationModuleData& ModuleRecordInSave(StationModuleTypes type) {
        for (StationModuleData& m : *SaveSystem::GetSelectedSpaceStationData()->stationModules)
            if (m.moduleType == static_cast<int>(type)) return m;
        throw std::logic_error("no such module in the save");
    }

    // Saves the record, builds the scene and runs the first frame: the station loads the save, its fleet
    // (a new one: a worker, a mining and a combat drone) and lays out its modules.
    void StartScene(bool withBelt = true) {
        ASSERT_TRUE(SaveSystem::SaveStation());
        scenes::MainViewContext ctx;
        ctx.world = platform::GameObject::Create("World");
        ctx.canvas = platform::GameObject::Create("Canvas");
        scenes::BuildStation(ctx);
        scenes::BuildShips(ctx);
        if (withBelt) scenes::BuildAsteroidBelt(ctx);
        Frame();
        ASSERT_NE(SpaceStation::instance, nullptr);
        ASSERT_NE(ShipManager::instance, nullptr);
        ASSERT_EQ(ShipManager::OwnedDrones().size(), 3u);
    }

    static SpaceStation& Station() { return *SpaceStation::instance; }
    static SpaceStationData& Record() { return *SaveSystem::GetSelectedSpaceStationData(); }
    static StationModuleData& ModuleRecord(StationModuleTypes type) { return *Station().GetModuleData(type); }
    static StationModule& ModuleObject(StationModuleTypes type) { return *Station().GetSationModule(type); }

    template <class T>
    static T* FirstDrone() {
        for (const auto& ref : ShipManager::shipList)
            if (auto* drone = dynamic_cast<T*>(ref.get())) return drone;
        return nullptr;
    }
    static MiningDrone& Miner() { return *FirstDrone<MiningDrone>(); }
    static WorkerDrone& Worker() { return *FirstDrone<WorkerDrone>(); }

    // Sets the level of one component in a drone kind's record, unlocked.
    static void SetComponentLevel(ShipType kind, ShipComponentType type, int level) {
        ShipData* record = ShipManager::GetShipData(kind);
        ASSERT_NE(record, nullptr);
        for (ShipComponentData& c : *record->components) {
            if (c.componentType != type) continue;
            c.level = level;
            c.isLocked = false;
            return;
        }
        ShipComponentData c;
        c.shipType = kind;
        c.componentType = type;
        c.level = level;
        c.isLocked = false;
        record->components->push_back(c);
    }

    static std::string StateOf(S::Ships::Ship& ship) { return ship.GetStatus(); }

    static void Frame(float seconds = kFrame) { platform::Engine::RunFrame(seconds); }
    static void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    // Runs frames until `done` holds, at most `maxSeconds` of game time; true when it came to hold.
    static bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Moves the simulated clock along with the frames, as the headless runner does.
    static void AdvanceClock(double seconds) { platform::Clock::Advance(seconds); }
};

}  // namespace dronestest
