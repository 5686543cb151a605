#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "scenes/Scenes.h"
#include "station/ModuleUpgrade.h"
#include "station/SpaceStation.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;

// A station that has everything: all seven modules at level 20, every component (research done) at
// level 20 with workers on them, guests on board and a full stock.
void WriteFullStation() {
    S::SaveSystem::data.emplace();
    S::Saves::SaveData& data = *S::SaveSystem::data;
    for (int i = 0; i < 12; ++i) {
        S::Research::ResearchItem topic;
        topic.Index = i;
        topic.IsUnlocked = true;
        data.researchItems->push_back(topic);
    }
    S::Saves::StarSystem system;
    system.spaceStation.emplace();
    system.jumpGates.emplace();
    data.starSystems->push_back(std::move(system));
    S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    station.mineral = station.gas = station.organic = station.radioactive = 1e6;
    for (int kind = 0; kind <= static_cast<int>(StationModuleTypes::Drydock); ++kind) {
        S::StationModuleData module(static_cast<StationModuleTypes>(kind));
        module.moduleLevel = 20;
        module.isLocked = false;
        module.structuralIntegrity = kind == 2 ? 55 : 100;  // one damaged module shows its panel and smoke
        station.stationModules->push_back(std::move(module));
    }
    for (int i = 0; i < 9; ++i) {
        S::Personnel::Guest guest;
        guest.mood = 2.0f + 0.3f * i;
        station.guests->push_back(guest);
    }
    S::SaveSystem::SaveStation();
}

// Loads the main view over that save and brings every component to level 20.
void StartMainView(const std::string& dir) {
    platform::Engine::Reset();
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    WriteFullStation();
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    platform::Engine::RunFrame(1.0f / 60);
    S::SpaceStation* station = S::SpaceStation::instance;
    for (auto& module : *S::SaveSystem::GetSelectedSpaceStationData()->stationModules)
        if (module.components)
            for (auto& component : *module.components) {
                component.level = 20;
                component.assignedWorkers = 1;
            }
    station->dataChanged = true;
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(1.0f / 60);
}

void Finish(const std::string& dir) {
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    std::filesystem::remove_all(dir);
}

std::string TempDir(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// One frame of the main view at 60 Hz; the argument opens the module upgrade panel on the command center.
void BM_MainViewFrameFullStation(benchmark::State& state) {
    const std::string dir = TempDir("farholm-station-bench");
    StartMainView(dir);
    if (state.range(0)) {
        platform::GameObject* root = platform::GameObject::Find("Canvas/ModuleUpgradePanel");
        root->SetActive(true);
        root->GetComponent<S::UIs::ModuleUpgrade>()->LoadModule(StationModuleTypes::CommandCenter);
        platform::Engine::RunFrame(1.0f / 60);
    }
    for (auto _ : state) {
        platform::Clock::Advance(1.0 / 60);
        platform::Engine::RunFrame(1.0f / 60);
    }
    Finish(dir);
}
BENCHMARK(BM_MainViewFrameFullStation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
