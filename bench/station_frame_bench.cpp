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
#include "platform/ui/Drawables.h"
#include "platform/ui/EventSystem.h"
#include "platform/util/Random.h"
#include "scenes/Scenes.h"
#include "station/ModuleUpgrade.h"
#include "station/SpaceStation.h"
#include "support/RegressionSaves.h"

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

// What the client adds to each frame for its picture, short of drawing it: the canvases brought up
// to date and their drawables handed out. Out of line, so a profiler can collect it alone:
//     valgrind --tool=callgrind --toggle-collect='{anonymous}::WalkDrawables()' build/bench/farholm_bench ...
[[gnu::noinline]] void WalkDrawables() {
    platform::ui::ForEachDrawable([](const platform::ui::Drawable& d) { benchmark::DoNotOptimize(&d); });
}

// The frame of the full station as the client plays it, which draws every frame.
void BM_MainViewDrawnFrameFullStation(benchmark::State& state) {
    const std::string dir = TempDir("farholm-station-drawn-bench");
    StartMainView(dir);
    for (auto _ : state) {
        benchsupport::PlayFrame();
        WalkDrawables();
    }
    Finish(dir);
}
BENCHMARK(BM_MainViewDrawnFrameFullStation)->Unit(benchmark::kMicrosecond);

// Frames played as PlayFrame plays them, but not through it, so a profiler collecting PlayFrame
// counts the timed frames only.
void PlayStartFrames(int count) {
    for (int i = 0; i < count; ++i) {
        platform::Clock::Advance(1.0 / 60);
        platform::Engine::RunFrame(1.0 / 60);
    }
}

// One frame of the main view over the late game exactly as it was saved: its forty ships flying,
// two hundred guests on board, its expeditions and its damaged modules, reached the way a player
// reaches it (the welcome scene, then continue). The first game minute is played before timing, so
// the start-up's one-off work is not counted.
void BM_MainViewFrameSavedStation(benchmark::State& state) {
    const std::filesystem::path dir = TempDir("farholm-late-save-bench");
    platform::Engine::Reset();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(testsupport::RegressionSave("late-game.station.kmv"), dir / "station.kmv");
    std::filesystem::copy_file(testsupport::RegressionSave("late-game.catalog.kmv"), dir / "catalog.kmv");
    platform::Application::SetPersistentDataPath(dir.string());
    platform::Clock::UseSimulated(platform::DateTime(2026, 6, 1, 9, 0, 0, platform::DateTimeKind::Local));
    platform::Random::InitState(1);
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kWelcomeScene);
    PlayStartFrames(1);
    std::string why;
    if (!platform::ui::EventSystem::Click(platform::GameObject::Find(scenes::kWelcomeContinuePath), &why)) {
        state.SkipWithError(("the welcome scene cannot continue: " + why).c_str());
        Finish(dir.string());
        return;
    }
    PlayStartFrames(60 * 60);
    for (auto _ : state) benchsupport::PlayFrame();
    Finish(dir.string());
}
BENCHMARK(BM_MainViewFrameSavedStation)->Unit(benchmark::kMicrosecond);

}  // namespace
