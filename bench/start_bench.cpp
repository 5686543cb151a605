// A headless start the way the runner makes one: the scenes and their looks and sounds registered, the
// first scene built and its first frame run, on a new game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "persistence/SaveSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "scenes/Scenes.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;

// The argument: 0 starts at the welcome scene, as a player's start does; 1 goes on into the main view
// and runs its first frame too.
void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "farholm-start-bench";
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    for (auto _ : state) {
        state.PauseTiming();
        platform::Engine::Reset();
        platform::Audio::ClearClips();
        S::SaveSystem::data.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::Application::SetPersistentDataPath(dir.string());
        state.ResumeTiming();
        scenes::RegisterScenes();
        platform::Engine::LoadScene(scenes::kWelcomeScene);
        platform::Engine::RunFrame(1.0 / 60);
        if (state.range(0)) {
            platform::Engine::LoadScene(scenes::kMainView);
            platform::Engine::RunFrame(1.0 / 60);
        }
    }
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
