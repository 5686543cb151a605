// One new entry of the activity log, in a new game and after a year of twenty entries a day: the
// entry goes on the end of the file, so both cost the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/io/Application.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;

void BM_AddActivityEntry(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "farholm-activity-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir.string());
    const platform::DateTime today(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local);
    platform::Clock::UseSimulated(today);
    std::vector<S::ActivityItem> year;
    for (int i = 0; i < state.range(0); ++i) year.emplace_back("Upgraded Industry", today.AddMinutes(-72.0 * i));
    S::SaveSystem::SaveActivity(year);
    for (auto _ : state) S::SaveSystem::AddActivity("Upgraded Industry");
    state.counters["entries_before"] = static_cast<double>(state.range(0));
    platform::Clock::UseReal();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddActivityEntry)->Arg(0)->Arg(365 * 20)->Unit(benchmark::kMicrosecond);

}  // namespace
