#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LateStation.h"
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

// A station that has everything: the late station with one damaged module (its panel and smoke show)
// and guests on board.
void WriteFullStation() {
    S::SpaceStationData& station = benchsupport::NewLateStation();
    (*station.stationModules)[2].structuralIntegrity = 55;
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
    benchsupport::RaiseEveryComponent();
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
    for (auto _ : state) benchsupport::PlayFrame();
    Finish(dir);
}
BENCHMARK(BM_MainViewFrameFullStation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
