#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LateStation.h"
#include "incidents/AlertManager.h"
#include "incidents/MeteorStorm.h"
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "scenes/Scenes.h"
#include "station/SpaceStation.h"
#include "ui/ResourcePanelManager.h"
#include "welcome/WelcomeManager.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;

const platform::DateTime kToday(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local);

std::string UseDataDir(const char* name) {
    const std::string dir = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::Clock::UseSimulated(kToday);
    return dir;
}

void Finish(const std::string& dir) {
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    std::filesystem::remove_all(dir);
}

// Opening the game a year into it: the late station, a streak in its third week that yesterday's login
// continues, and an activity log with a year of days of twenty entries each. Each iteration builds the
// welcome scene and runs its first frame, which loads the save and lays out the calendar.
void BM_WelcomeSceneStartYearOfActivity(benchmark::State& state) {
    const std::string dir = UseDataDir("farholm-welcome-bench");
    std::vector<S::ActivityItem> log;
    for (int day = 0; day < 365; ++day)
        for (int entry = 0; entry < 20; ++entry)
            log.emplace_back("Upgraded Industry", kToday.AddDays(day - 365).AddMinutes(entry * 30));
    S::SaveSystem::SaveActivity(log);
    for (auto _ : state) {
        state.PauseTiming();
        platform::Engine::Reset();
        benchsupport::NewLateStation();
        S::SaveSystem::data->weekCount = 3;
        S::SaveSystem::data->dayOfWeek = 2;
        S::SaveSystem::data->loggedDays = 2;
        S::SaveSystem::data->lastLoggedDate = kToday.Date().AddDays(-1);
        S::SaveSystem::SaveStation();
        S::SaveSystem::data.reset();
        scenes::RegisterScenes();
        state.ResumeTiming();
        platform::Engine::LoadScene(scenes::kWelcomeScene);
        platform::Engine::RunFrame(1.0f / 60);
        benchmark::DoNotOptimize(S::Welcome::WelcomeManager::instance->days().size());
    }
    Finish(dir);
}
BENCHMARK(BM_WelcomeSceneStartYearOfActivity)->Unit(benchmark::kMicrosecond);

// Loads the main view over the late station, all seven modules, and the welcome scene's hand-over.
void StartLateMainView() {
    platform::Engine::Reset();
    benchsupport::NewLateStation();
    S::SaveSystem::SaveStation();
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(1.0f / 60);
}

// The alert service and both pulsing images, once a frame, with a red alert up.
void BM_AlertFrameUpdate(benchmark::State& state) {
    const std::string dir = UseDataDir("farholm-alert-bench");
    StartLateMainView();
    S::Incidents::AlertManager* alerts = S::Incidents::AlertManager::instance;
    alerts->SetRedAlert();
    platform::Engine::RunFrame(1.0f / 60);
    S::Incidents::PulseIntensity* red = alerts->redAlertImage.get();
    S::Incidents::PulseIntensity* yellow = alerts->yellowAlertImage.get();
    for (auto _ : state) {
        alerts->Update();
        red->Update();
        yellow->Update();
        benchmark::DoNotOptimize(red->alpha);
        if (alerts->incidentTimer < 1) alerts->SetIncidentTimer();
    }
    Finish(dir);
}
BENCHMARK(BM_AlertFrameUpdate);

// The resource bar once a frame over the late station's stocks: six abbreviated amounts and four
// grouped detail texts. The stocks change every frame, as mining makes them, so no text is reused.
void BM_ResourceBarFrameUpdate(benchmark::State& state) {
    const std::string dir = UseDataDir("farholm-resource-bar-bench");
    StartLateMainView();
    auto* bar = platform::GameObject::Find("Canvas/MainOverlay/ResourceBar")->GetComponent<S::UIs::ResourcePanelManager>();
    S::SpaceStation* station = S::SpaceStation::instance;
    double mineral = station->Mineral();
    for (auto _ : state) {
        mineral += 1.5;
        station->SetMineral(mineral);
        bar->Update();
        benchmark::DoNotOptimize(bar->mineralText->text.data());
    }
    Finish(dir);
}
BENCHMARK(BM_ResourceBarFrameUpdate);

// A whole frame of the main view in the red middle of a meteor storm over seven modules: rocks falling,
// hit rolls, the banner pulsing. A storm that ends is started again at its red phase.
void BM_MainViewFrameDuringStorm(benchmark::State& state) {
    const std::string dir = UseDataDir("farholm-storm-bench");
    StartLateMainView();
    S::Incidents::AlertManager* alerts = S::Incidents::AlertManager::instance;
    S::Incidents::MeteorStorm* storm = S::Incidents::MeteorStorm::instance;
    auto toTheRedPhase = [&] {
        alerts->SetMeteorStorm();
        alerts->activeIncident = true;
        for (int i = 0; i < 11 * 60; ++i) platform::Engine::RunFrame(1.0f / 60);
    };
    toTheRedPhase();
    for (auto _ : state) {
        if (storm->state != S::Incidents::IncidentStates::Middle) {
            state.PauseTiming();
            toTheRedPhase();
            state.ResumeTiming();
        }
        platform::Clock::Advance(1.0 / 60);
        platform::Engine::RunFrame(1.0f / 60);
    }
    Finish(dir);
}
BENCHMARK(BM_MainViewFrameDuringStorm)->Unit(benchmark::kMicrosecond);

}  // namespace
