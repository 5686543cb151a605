/*
 * Times engine frames over a fleet held in two steady states, MoveTo for mining drones and Orbit
 * for the others. The setup writes a save with one Industry module under upgrade, builds the ships
 * into a bare world and creates the drones. After one untimed frame it forces each ship's state by
 * its type, so the timed loop only runs frames.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/states/MoveTo.h"
#include "ships/states/Orbit.h"
#include "ships/states/StateMachine.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::Vector3;
using S::Ships::ShipType;

constexpr float kFrame = 1.0f / 60;

// The ships' own share of a frame: half the drones mining drones in flight (the costliest step, worn
// as they go), half worker drones circling an upgrading module; no panels, belt or renderer around them.
void BM_FleetStateStep(benchmark::State& state) {
    const int drones = static_cast<int>(state.range(0));
    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(3);

    S::SaveSystem::data.emplace();
    S::Saves::StarSystem system;
    system.spaceStation.emplace();
    S::SaveSystem::data->starSystems->push_back(std::move(system));
    S::StationModuleData industry(StationModuleTypes::Industry);
    industry.moduleLevel = 1;
    // The upgrade ends a day ahead on a simulated clock that this benchmark does not advance, so
    // it stays under way throughout.
    industry.upgradeCompleteTime = platform::Clock::Now().AddDays(1);
    S::SaveSystem::GetSelectedSpaceStationData()->stationModules->push_back(industry);

    platform::GameObject* world = platform::GameObject::Create("World");
    auto* station = platform::GameObject::Create("Station", world)->AddComponent<S::SpaceStation>();
    station->SetEnabled(false);  // no start sequence, no saving
    // Templates are added in enum order from 0, so a module type's value is also its index in the
    // list.
    for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind)
        station->stationModules.push_back(scenes::ModuleTemplate(static_cast<StationModuleTypes>(kind)));
    scenes::MainViewContext ctx;
    ctx.world = world;
    scenes::BuildShips(ctx);
    S::Ships::ShipManager& fleet = *S::Ships::ShipManager::instance;
    S::StationModule* module =
        platform::Instantiate(scenes::ModuleTemplate(StationModuleTypes::Industry), world);
    module->moduleType = StationModuleTypes::Industry;
    module->transform()->SetPosition({0, -80, 0});
    // Even numbers give miners and odd ones workers: 200 drones make 100 of each, 5 would make 3
    // miners and 2 workers.
    for (int i = 0; i < drones; ++i) (i % 2 ? fleet.CreateWorkerDrone() : fleet.CreateMiningDrone());
    platform::Engine::RunFrame(kFrame);

    // Counts miners only, to give each a target of its own: with 100 miners, x runs from 1000000
    // to 1000099, whole steps that a float still holds exactly at this size.
    int i = 0;
    for (const auto& ref : S::Ships::ShipManager::shipList) {
        S::Ships::Ship* ship = ref.get();
        auto* machine = ship->Machine();
        if (ship->shipType == ShipType::MiningDrone) {
            // Far enough that no flight ends while it is measured.
            ship->targetPos = Vector3{1e6f, 0, 1e6f} + Vector3{static_cast<float>(i++), 0, 0};
            machine->SetState<S::StateMachines::MoveTo>(ship);
        } else {
            // The module, the centre and the ship's place are set before Orbit begins. The centre
            // lies 16 below the module at -80, and the ship starts 20 to its side at the same
            // height.
            ship->targetModule = module;
            ship->targetPos = {0, -96, 0};
            ship->transform()->SetPosition({20, -96, 0});
            machine->SetState<S::StateMachines::Orbit>(ship);
        }
    }

    for (auto _ : state) platform::Engine::RunFrame(kFrame);
    // Inverting the rate of drone steps per second gives the time per drone and frame: a frame of
    // 100 microseconds with 200 drones shows as 0.5 microseconds.
    state.counters["per_drone"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * drones,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
}
BENCHMARK(BM_FleetStateStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
