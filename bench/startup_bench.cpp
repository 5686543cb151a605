#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "LateStation.h"
#include "persistence/SaveBackups.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "scenes/Scenes.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
namespace fs = std::filesystem;

const platform::DateTime kStart(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local);

std::string FreshFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir.string());
    return dir.string();
}

// The late station with `ships` drones docked, a third each worker, mining and combat drones, saved.
void WriteStationWithShips(int64_t ships) {
    S::SpaceStationData& station = benchsupport::NewLateStation();
    constexpr S::Ships::ShipType kinds[] = {S::Ships::ShipType::WorkerDrone, S::Ships::ShipType::MiningDrone,
                                            S::Ships::ShipType::CombatDrone};
    for (int64_t i = 0; i < ships; ++i) {
        S::Ships::ShipData& ship = station.shipList->emplace_back(kinds[i % 3]);
        ship.isLocked = false;
        ship.shipIndex = static_cast<int32_t>(i);
    }
    S::SaveSystem::data->nextShipId = static_cast<int32_t>(ships);
    S::SaveSystem::SaveStation();
}

// The main view's start over a save with that many ships: the scene built, the save read, every
// ship's object made, up to the end of the first frame. Linear in the ships (see the complexity line).
void BM_StartUpWithShips(benchmark::State& state) {
    const std::string dir = FreshFolder("farholm-startup-bench");
    platform::Clock::UseSimulated(kStart);
    WriteStationWithShips(state.range(0));
    scenes::RegisterScenes();
    for (auto _ : state) {
        platform::Engine::LoadScene(scenes::kMainView);
        platform::Engine::RunFrame(1.0f / 60);
        state.PauseTiming();
        platform::Engine::Reset();
        S::SaveSystem::data.reset();
        scenes::RegisterScenes();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    platform::Engine::Reset();
    platform::Clock::UseReal();
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpWithShips)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The copy into backups/ of a station file of about 400 KB with its catalog and activity files, as the
// save service takes it before the first write of a session and hourly after.
void BM_BackupOf400KBSave(benchmark::State& state) {
    const std::string dir = FreshFolder("farholm-backup-bench");
    platform::Clock::UseSimulated(kStart);
    WriteStationWithShips(4300);
    S::SaveSystem::SaveCatalog(S::SaveSystem::LoadCatalog());
    for (int i = 0; i < 200; ++i) S::SaveSystem::AddActivity("Upgraded Industry");
    const auto stationBytes = fs::file_size(S::SaveSystem::FilePath(S::SaveSystem::pathFileName));
    for (auto _ : state) {
        // An hour apart, as the save service takes them; the keeping rule prunes as it goes.
        platform::Clock::Advance(3600);
        benchmark::DoNotOptimize(S::SaveBackups::Take());
    }
    state.counters["stationKB"] = static_cast<double>(stationBytes) / 1024;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stationBytes));
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    fs::remove_all(dir);
}
BENCHMARK(BM_BackupOf400KBSave)->Unit(benchmark::kMicrosecond);

}  // namespace
