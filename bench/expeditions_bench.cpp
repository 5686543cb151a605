/*
 * Times two costs of a late game: settling what the fleet earned while the player was away, and
 * rebuilding the Completed tab. Both benchmarks fill the late station's record in memory first,
 * then StartMainView saves it and loads the main view, and from there they call the live managers
 * directly. Finish undoes the shared state, so the next benchmark starts afresh.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "LateStation.h"
#include "expeditions/ExpeditionManager.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "scenes/Scenes.h"
#include "station/SpaceStation.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
namespace E = S::Expeditions;

const platform::DateTime kNow(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local);

// The late station with forty drones, twenty of them out mining, quit 45 minutes ago.
void AddFleet(S::SpaceStationData& station) {
    station.shipList.emplace();
    for (int i = 0; i < 40; ++i) {
        // Twenty miners come first, then ten workers and ten fighters. The settlement benchmark
        // relies on that order when it reactivates indices 0 to 19.
        const auto type = i < 20 ? S::Ships::ShipType::MiningDrone
                                 : (i < 30 ? S::Ships::ShipType::WorkerDrone : S::Ships::ShipType::CombatDrone);
        S::Ships::ShipData drone(type);
        drone.shipIndex = i;
        drone.level = 1;
        drone.isLocked = false;
        drone.isActive = i < 20;
        drone.surveyType = i % 2;
        station.shipList->push_back(drone);
    }
    // One past the highest index in use, 39, so a new ship cannot collide with these.
    S::SaveSystem::data->nextShipId = 40;
    S::SaveSystem::data->lastLoggedDate = kNow.AddMinutes(-45);
}

// Thousands of finished runs, a few of them failed and most claimed, with resource rewards.
void AddCompletedRuns(S::SpaceStationData& station, int count) {
    station.completedExpeditions.emplace();
    for (int i = 0; i < count; ++i) {
        E::ExpeditionSaveData run;
        run.id = i;
        run.expeditionId = 1 + i % 15;
        run.coins = 40 + i % 100;
        run.isCompleted = true;
        // Failure and claiming follow different periods, so the combinations mix: of 5,000 runs
        // 715 are failed and 1,667 unclaimed, some of them both.
        run.isFailed = i % 7 == 0;
        run.isClaimed = i % 3 != 0;
        // Runs are a minute apart, oldest first, and all in the past: with 5,000, the first ended
        // 5,000 minutes ago and the last one minute ago.
        run.completeTime = kNow.AddMinutes(-count + i);
        run.resources = std::vector<S::Attributes::Attribute>{{AttributeType::Mineral, 250},
                                                              {AttributeType::Gas, 120}};
        station.completedExpeditions->push_back(run);
    }
    S::SaveSystem::data->nextExpeditionId = count;
}

// The record must be complete before this call, because the save is written here and the scene
// starts from it. The data path has to be set before saving, and the three frames let start-up
// work finish outside the timing.
void StartMainView(const std::string& dir) {
    platform::Engine::Reset();
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::Clock::UseSimulated(kNow);
    S::SaveSystem::SaveStation();
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(1.0f / 60);
}

// The scene goes before the save data, since its objects work on that data while they live.
void Finish(const std::string& dir) {
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    std::filesystem::remove_all(dir);
}

std::string TempDir(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// The offline settlement the station runs at start-up: twenty miners' yield, the hub's, the report.
void BM_OfflineSettlement40Drones(benchmark::State& state) {
    const std::string dir = TempDir("farholm-offline-bench");
    AddFleet(benchsupport::NewLateStation());
    StartMainView(dir);
    S::SpaceStation* station = S::SpaceStation::instance;
    // Fetched once the main view is up, and not kept from the record filled earlier, which loading
    // may have replaced.
    auto& ships = *S::SpaceStation::StationData()->shipList;
    for (auto _ : state) {
        // Each start finds the miners out again and the counters at zero.
        for (int i = 0; i < 20; ++i) ships[i].isActive = true;
        station->offlineMinerals = station->offlineGas = station->offlineOrganic = 0;
        station->GetOfflineResources();
        benchmark::DoNotOptimize(station->offlineMinerals);
    }
    Finish(dir);
}
BENCHMARK(BM_OfflineSettlement40Drones)->Unit(benchmark::kMicrosecond);

// Opening the Completed tab on 5,000 finished runs: the rows rebuilt (argument 0), and with the frame
// that lays them out and draws the tab (argument 1).
void BM_CompletedTabRebuild5000(benchmark::State& state) {
    const std::string dir = TempDir("farholm-completed-bench");
    AddCompletedRuns(benchsupport::NewLateStation(), 5000);
    StartMainView(dir);
    E::ExpeditionManager* manager = E::ExpeditionManager::instance;
    manager->expeditionPanel->SetActive(true);
    manager->SelectCompleted();
    // Builds and lays out the first set of rows untimed, so each timed pass replaces a full tab.
    platform::Engine::RunFrame(1.0f / 60);
    const bool withFrame = state.range(0) != 0;
    for (auto _ : state) {
        manager->LoadCompletedExpeditionData();
        if (withFrame) {
            platform::Engine::RunFrame(1.0f / 60);
        } else {
            // The frame still has to run when it is not measured: without it, the replaced rows
            // would pile up from one iteration to the next and slow the later ones.
            state.PauseTiming();
            platform::Engine::RunFrame(1.0f / 60);  // the old rows go
            state.ResumeTiming();
        }
    }
    state.counters["rows"] = static_cast<double>(manager->completedRows().size());
    Finish(dir);
}
BENCHMARK(BM_CompletedTabRebuild5000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
