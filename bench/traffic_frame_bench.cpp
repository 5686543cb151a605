/*
 * Times one frame of ship and guest traffic in a world put together by hand, without reading a
 * save. The benchmark fixes the clock and the random seed, fills a station record in the shared
 * save data, has the scene builders set up the managers, then adds visitors and forces each into a
 * chosen state before timing starts. The save data, the ship lists and the manager instances are
 * global, so the steps build on one another in order and the globals are reset at both ends.
 */
#include <benchmark/benchmark.h>

#include "fabrication/FabricationManager.h"
#include "fabrication/StorageManager.h"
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
#include "scenes/UiKit.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/traffic/TrafficBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/states/MoveTo.h"
#include "ships/states/StateMachine.h"
#include "ships/visitors/PassengerShip.h"
#include "ships/visitors/TransferGuests.h"
#include "ships/visitors/Wait.h"
#include "station/SpaceStation.h"
#include "traffic/JumpGateManager.h"
#include "traffic/ShipIcon.h"
#include "traffic/PersonFactory.h"
#include "traffic/PersonnelManager.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60;

// A frame of the traffic with `visitors` ships about, a third of them in flight, a third docked traders
// with their trade list entries, a third liners at the station trading passengers, and `guests` guests
// aboard a full station whose services are worked out every 2.5 seconds. With the second argument 1
// the personnel panel is open and shows every guest's card.
void BM_TrafficFrame(benchmark::State& state) {
    const int visitors = static_cast<int>(state.range(0));
    const int guests = static_cast<int>(state.range(1));
    // The arguments are, in order, visitors, guests and this switch, so {500, 200, 1} has the
    // panel open.
    const bool panelOpen = state.range(2) != 0;
    // Google Benchmark may call this function several times while it settles the iteration count,
    // so each call starts from cleared globals.
    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(5);

    S::SaveSystem::data.emplace();
    S::Saves::StarSystem system;
    system.spaceStation.emplace();
    system.jumpGates.emplace();
    S::SaveSystem::data->starSystems->push_back(std::move(system));
    // Taken after the move, so the reference reaches the record held in the save data and the
    // lines below fill that one.
    S::SpaceStationData& record = *S::SaveSystem::GetSelectedSpaceStationData();
    S::StationModuleData habitation(StationModuleTypes::Habitation);
    habitation.moduleLevel = 1;
    record.stationModules->push_back(habitation);
    record.organic = 1e6;
    record.guests.emplace();
    for (int i = 0; i < guests; ++i) record.guests->push_back(S::Personnel::PersonFactory::NewGuest());

    platform::GameObject* world = platform::GameObject::Create("World");
    auto* station = platform::GameObject::Create("Station", world)->AddComponent<S::SpaceStation>();
    station->SetEnabled(false);  // no start sequence, no saving
    platform::GameObject::Create("Fabrication", world)->AddComponent<S::Plans::FabricationManager>();
    platform::GameObject::Create("Storage", world)->AddComponent<S::Plans::StorageManager>();
    scenes::MainViewContext ctx;
    ctx.world = world;
    ctx.canvas = scenes::kit::MakeCanvas("Canvas");
    scenes::BuildShips(ctx);
    scenes::BuildTraffic(ctx);
    S::Ships::ShipManager& fleet = *S::Ships::ShipManager::instance;
    // The per_visitor counter divides by the argument, not by the ships present, so extra spawned
    // ships would skew it.
    fleet.shipSpawnTimer = 1e9f;
    S::JumpGateManager::instance->FillJumpGates();
    platform::Engine::RunFrame(kFrame);

    // A day is 5,184,000 frames at 60 a second.
    const platform::DateTime stayEnds = platform::Clock::Now().AddDays(1);
    for (int i = 0; i < visitors; ++i) {
        // Indices 0 to 5 give templates 0, 1, 3, 1, 0, 3.
        const int kind = i % 3 == 2 ? 3 : i % 2;
        S::Ships::Ship* ship = platform::Instantiate(fleet.shipTemplateList[kind], fleet.shipCollection.get());
        // Steps of 0.1 radian put about 63 ships on each turn of the circle, so 500 visitors go
        // round nearly eight times.
        const Vector3 at{std::sin(0.1f * i) * 4000, 0, std::cos(0.1f * i) * 4000};
        ship->homePos = at;
        ship->transform()->SetPosition(at);
        ship->icon = fleet.AddShipIcon(ship, i);
        S::Ships::ShipManager::freighters.emplace_back(ship);
    }
    platform::Engine::RunFrame(kFrame);  // the visitors start
    int i = 0;
    for (const auto& ref : S::Ships::ShipManager::freighters) {
        S::Ships::Ship* ship = ref.get();
        auto* machine = ship->Machine();
        ship->timer = stayEnds;
        // Relies on the list keeping creation order, so that the remainders match the templates
        // picked above. Of 500 visitors 167 fly and 333 are parked.
        if (i % 3 == 0) {
            // Far enough that no flight ends while it is measured.
            ship->targetPos = Vector3{1e6f, 0, 1e6f};
            machine->SetState<S::StateMachines::MoveTo>(ship);
        } else {
            ship->transform()->SetPosition(Vector3{60, 0, 0});
            if (dynamic_cast<S::Ships::PassengerShip*>(ship))
                machine->SetState<S::StateMachines::TransferGuests>(ship);
            else
                machine->SetState<S::StateMachines::Wait>(ship);
        }
        ++i;
    }
    if (panelOpen) S::Personnel::PersonnelManager::instance->personnelPanel->SetActive(true);
    // Runs untimed, so the first frame after the state changes and the panel's opening stays out
    // of the measurement.
    platform::Engine::RunFrame(kFrame);

    for (auto _ : state) {
        platform::Clock::Advance(kFrame);
        platform::Engine::RunFrame(kFrame);
    }
    // The inverted rate is time divided by frames times visitors: 1000 frames of 500 visitors in 2
    // seconds show as 4 microseconds.
    state.counters["per_visitor"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * visitors,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
}
BENCHMARK(BM_TrafficFrame)->Args({500, 200, 0})->Args({500, 200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
