/*
 * Times whole main view frames with the map open or closed over one and the same scene. The setup
 * fixes the clock, random seed and screen size, lets the scene builders fill a shared context,
 * then adds drones, belt, comets, gates and visitors by hand. Untimed frames between these stages
 * let new objects start before later steps touch them. The engine, fleet lists, save data and
 * clock are shared by the whole process, so they are reset before the benchmark returns.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "fabrication/FabricationManager.h"
#include "fabrication/StorageManager.h"
#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/util/Random.h"
#include "scenes/MainViewContext.h"
#include "scenes/UiKit.h"
#include "scenes/drones/DronesBuilder.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/ships/ShipsBuilder.h"
#include "scenes/traffic/TrafficBuilder.h"
#include "scenes/ui/OverlayBuilder.h"
#include "ships/OrbitMechanic.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "ships/mining/AsteroidBelt.h"
#include "ships/states/MoveTo.h"
#include "ships/states/StateMachine.h"
#include "station/SpaceStation.h"
#include "traffic/JumpGateManager.h"
#include "traffic/ShipIcon.h"
#include "ui/MainUIManager.h"
#include "LateStation.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using platform::GameObject;
using platform::Vector3;

constexpr float kFrame = 1.0f / 60;

// A frame of the main view on a portrait phone with 180 asteroids, 4 comets, 3 gates, 40 drones and
// 50 visitors on their way in, and the canvas laid out as the client does before it draws. With the
// argument 1 the map is open and places an icon for each of them; with 0 it is closed, so the
// difference is what the map costs.
void BM_MapFrame(benchmark::State& state) {
    const bool open = state.range(0) != 0;
    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(9);
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    benchsupport::NewLateStation();

    GameObject* world = GameObject::Create("World");
    auto* station = GameObject::Create("Station", world)->AddComponent<S::SpaceStation>();
    station->SetEnabled(false);  // no start sequence, no saving
    GameObject::Create("Fabrication", world)->AddComponent<S::Plans::FabricationManager>();
    GameObject::Create("Storage", world)->AddComponent<S::Plans::StorageManager>();
    // World and canvas go in before the builders run; the builders in turn fill in hub, through
    // which the map is opened further down.
    scenes::MainViewContext ctx;
    ctx.world = world;
    ctx.canvas = scenes::kit::MakeCanvas("Canvas");
    scenes::BuildMainOverlay(ctx);
    scenes::BuildShips(ctx);
    scenes::BuildTraffic(ctx);
    scenes::BuildMap(ctx);
    S::Ships::ShipManager& fleet = *S::Ships::ShipManager::instance;
    fleet.shipSpawnTimer = 1e9f;
    // Ships of the save come first, so the loop below only tops the fleet up to forty: 10 owned
    // drones would mean 30 new ones. It ends only if the calls really add owned drones.
    fleet.LoadShips(nullptr);
    while (S::Ships::ShipManager::OwnedDrones().size() < 40) fleet.CreateMiningDrone();

    auto* belt = GameObject::Create("AsteroidBelt", world)->AddComponent<S::AsteroidBelt>();
    // The belt needs its model, counts and size before the next frame, in which it scatters its
    // rocks.
    belt->asteroidModel = scenes::AsteroidTemplate();
    belt->minCount = 180;
    belt->maxCount = 181;
    belt->radius = scenes::belt::kRadius;
    belt->beltWidth = scenes::belt::kWidth;
    belt->beltHeight = scenes::belt::kHeight;
    GameObject* comets = GameObject::Create("CometCollection", world);
    const auto comet = scenes::CometTemplate(GameObject::Create("CometCenter", comets));
    for (int i = 0; i < 4; ++i) belt->comets.emplace_back(platform::Instantiate(comet, comets));
    for (int i = 0; i < 3; ++i) {
        GameObject* gate = GameObject::Create("Gate", world);
        // Steps of 2.1 radians are about a third of a circle, so the gates stand evenly at radius
        // 4000; gate 1 is near (3453, 0, -2019).
        const float a = 2.1f * static_cast<float>(i);
        gate->transform.SetPosition({std::sin(a) * 4000, 0, std::cos(a) * 4000});
        S::JumpGateManager::instance->jumpgates.emplace_back(gate);
    }
    platform::Engine::RunFrame(kFrame);  // the belt scatters its rocks

    for (int i = 0; i < 50; ++i) {
        S::Ships::Ship* ship = platform::Instantiate(fleet.shipTemplateList[i % 3], fleet.shipCollection.get());
        // Fifty steps of 0.13 radians reach 6.37, just over a full turn, which spreads the
        // visitors all round a ring inside the gates.
        const Vector3 at{std::sin(0.13f * i) * 3000, 0, std::cos(0.13f * i) * 3000};
        ship->homePos = at;
        ship->transform()->SetPosition(at);
        ship->icon = fleet.AddShipIcon(ship, i);
        S::Ships::ShipManager::freighters.emplace_back(ship);
    }
    platform::Engine::RunFrame(kFrame);  // the visitors start
    for (const auto& ref : S::Ships::ShipManager::freighters) {
        // Far enough that no flight ends while it is measured.
        ref->targetPos = Vector3{1e6f, 0, 1e6f};
        // Set only after the visitors' first frame, so that their own start does not replace this
        // state, and after targetPos, so that the flight has its far goal from the beginning.
        ref->Machine()->SetState<S::StateMachines::MoveTo>(ref.get());
    }
    if (open) ctx.hub->ShowMapUI();
    platform::Engine::RunFrame(kFrame);

    for (auto _ : state) {
        // The simulated clock moves by the same step as the frame, which keeps dates and frame
        // time together.
        platform::Clock::Advance(kFrame);
        platform::Engine::RunFrame(kFrame);
        platform::ui::Canvas::ForceUpdateCanvases();
    }

    // Objects go first, while the fleet lists and save data they may use still exist.
    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
}
BENCHMARK(BM_MapFrame)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
