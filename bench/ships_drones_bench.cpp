#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "platform/util/Random.h"
#include "scenes/Scenes.h"
#include "ships/ShipManager.h"
#include "ships/mining/AsteroidBelt.h"
#include "ships/mining/MiningDrone.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using S::Ships::ShipData;
using S::Ships::ShipType;

constexpr float kFrame = 1.0f / 60;
constexpr int kAsteroids = 1000;

// A station with its command center and drone control module, and `drones` mining drones docked in a ring
// round the drone control module, so that each flies a loop of its own.
void WriteFleet(int drones) {
    S::SaveSystem::data.emplace();
    S::Saves::SaveData& data = *S::SaveSystem::data;
    S::Saves::StarSystem system;
    system.spaceStation.emplace();
    system.jumpGates.emplace();
    data.starSystems->push_back(std::move(system));
    S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    station.mineral = station.gas = 1e6;
    for (auto kind : {StationModuleTypes::CommandCenter, StationModuleTypes::DroneControl}) {
        S::StationModuleData module(kind);
        module.moduleLevel = 1;
        module.isLocked = false;
        station.stationModules->push_back(std::move(module));
    }
    for (int i = 0; i < drones; ++i) {
        ShipData record(ShipType::MiningDrone);
        record.shipIndex = i;
        record.level = 1;
        record.isLocked = false;
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(drones);
        record.homePos = std::vector<float>{40 * std::cos(angle), -56, 40 * std::sin(angle)};
        station.shipList->push_back(std::move(record));
    }
    data.nextShipId = drones;
    S::SaveSystem::SaveStation();
}

// One frame of the main view at 60 Hz with `drones` started mining drones flying their loops round a
// belt of a thousand asteroids. The drones are first given two game minutes to spread over every part
// of the loop. With 0 drones the same scene measures what the frame costs without them.
void BM_MainViewDroneLoops(benchmark::State& state) {
    const int drones = static_cast<int>(state.range(0));
    const std::string dir = (std::filesystem::temp_directory_path() / "farholm-drones-bench").string();
    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(7);
    WriteFleet(drones);
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    platform::Engine::RunFrame(kFrame);
    // The scene's belt has scattered its own rocks; it scatters the rest of the thousand the same way.
    S::AsteroidBelt& belt = *S::AsteroidBelt::instance;
    belt.minCount = belt.maxCount = kAsteroids - static_cast<int>(belt.asteroids.size());
    belt.CreateAsteroids();
    // Without drones of its own the station has its starting fleet, which stays docked.
    for (const auto& ref : S::Ships::ShipManager::shipList)
        if (auto* miner = drones > 0 ? dynamic_cast<S::Ships::MiningDrone*>(ref.get()) : nullptr)
            miner->Action();
    for (int i = 0; i < 120 * 60; ++i) {
        platform::Clock::Advance(kFrame);
        platform::Engine::RunFrame(kFrame);
    }
    if (belt.asteroids.size() != kAsteroids) state.SkipWithError("belt size");

    for (auto _ : state) {
        platform::Clock::Advance(kFrame);
        platform::Engine::RunFrame(kFrame);
    }
    if (drones > 0)
        state.counters["per_drone"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * drones,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    platform::Engine::Reset();
    S::Ships::ShipManager::ResetShared();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainViewDroneLoops)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
