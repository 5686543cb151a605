#include <benchmark/benchmark.h>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"
#include "scenes/ships/DronePanelBuilder.h"
#include "scenes/ships/DroneUpgradePageBuilder.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/station/StationBuilder.h"
#include "ships/DroneUIManager.h"
#include "ships/ShipManager.h"
#include "ships/ShipUpgrade.h"
#include "station/SpaceStation.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
constexpr float kFrame = 1.0f / 60;

// A station with a drone control module at level 20 (five arms, twenty docks) and its fleet built by the
// scene's builders; the station object runs no start of its own, so nothing reloads behind the benchmark.
void BuildFleet(int drones) {
    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(3);
    S::SaveSystem::data.emplace();
    S::Saves::StarSystem system;
    system.spaceStation.emplace();
    S::SaveSystem::data->starSystems->push_back(std::move(system));
    S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    station.mineral = station.gas = station.radioactive = 1e6;
    S::StationModuleData control(StationModuleTypes::DroneControl);
    control.moduleLevel = 20;
    station.stationModules->push_back(control);
    for (auto* kind : {&S::SaveSystem::data->workerDroneData, &S::SaveSystem::data->miningDroneData,
                       &S::SaveSystem::data->combatDroneData})
        (*kind)->level = 1;

    platform::GameObject* world = platform::GameObject::Create("World");
    auto* stationObject = platform::GameObject::Create("Station", world)->AddComponent<S::SpaceStation>();
    stationObject->SetEnabled(false);
    for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind)
        stationObject->stationModules.push_back(scenes::ModuleTemplate(static_cast<StationModuleTypes>(kind)));
    scenes::MainViewContext ctx;
    ctx.world = world;
    scenes::BuildShips(ctx);
    S::Ships::ShipManager& fleet = *S::Ships::ShipManager::instance;
    for (int i = 0; i < drones; ++i)
        (i % 3 == 0 ? fleet.CreateWorkerDrone() : i % 3 == 1 ? fleet.CreateMiningDrone() : fleet.CreateCombatDrone());
    S::Ships::ShipManager::LoadShipComponents();
    platform::Engine::RunFrame(kFrame);
}

// One frame of the main view's fleet with the drone panel open on an arm of docked drones, their control
// strips and status lights updating, and the purchase sheet's prices re-tested.
void BM_DronePanelFrame(benchmark::State& state) {
    BuildFleet(static_cast<int>(state.range(0)));
    S::UIs::DroneUIManager* panel = scenes::MakeDronePanel(scenes::kit::MakeCanvas("Canvas"));
    panel->gameObject()->SetActive(true);
    panel->AddDrone();
    platform::Engine::RunFrame(kFrame);
    for (auto _ : state) platform::Engine::RunFrame(kFrame);
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
}
BENCHMARK(BM_DronePanelFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

// The drone upgrade page shown again for a kind: its tiles destroyed and made anew, the kind selected and
// priced, and the frame that clears the old tiles away.
void BM_DroneUpgradePageRebuild(benchmark::State& state) {
    BuildFleet(3);
    S::Ships::ShipUpgrade* page = scenes::MakeShipUpgradePage(scenes::kit::MakeCanvas("Canvas"));
    platform::Engine::RunFrame(kFrame);
    for (auto _ : state) {
        page->LoadShip(S::Ships::ShipType::MiningDrone);
        platform::Engine::RunFrame(kFrame);
    }
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
}
BENCHMARK(BM_DroneUpgradePageRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
