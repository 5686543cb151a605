#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fabrication/FabricationManager.h"
#include "persistence/SaveSystem.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/io/Application.h"
#include "research/PerkButtonManager.h"
#include "research/PerkManager.h"
#include "scenes/Scenes.h"
#include "station/SpaceStation.h"
#include "ui/MainUIManager.h"

namespace {

namespace S = com::Kelmora::Farholm::Scripts;
using S::Plans::FabricationManager;
using S::Plans::ItemData;

// A new station's main view whose build panel is open with 60 revealed items carded, a queue of ten
// running entries and the four built-in perks running.
void StartBusyFabrication(const std::string& dir) {
    platform::Engine::Reset();
    std::filesystem::create_directories(dir);
    platform::Application::SetPersistentDataPath(dir);
    platform::Clock::UseSimulated(platform::DateTime(2024, 5, 1, 9, 0, 0, platform::DateTimeKind::Local));
    scenes::RegisterScenes();
    platform::Engine::LoadScene(scenes::kMainView);
    platform::Engine::RunFrame(1.0f / 60);

    FabricationManager& fabrication = *FabricationManager::instance;
    for (int i = 0; fabrication.VisibleCatalog.size() < 60; ++i) {
        ItemData item;
        item.Id = 10000 + i;
        item.ItemName = "BenchItem" + std::to_string(i);
        item.Category = i % 8;
        item.RequiredItemId = -1;
        item.MineralAmount = 10 + i;
        item.GasAmount = i % 3;
        item.BuildTimeInSeconds = 3600;
        item.IsUnlocked = true;
        item.IsDisplayed = true;
        fabrication.catalog.push_back(item);
        fabrication.BuildVisibleCatalog();
    }
    fabrication.BuildFabricationList(-1);
    for (int i = 0; i < 10; ++i) fabrication.AddToBuildQueue(fabrication.VisibleCatalog[static_cast<size_t>(i)]);

    S::Perks::PerkManager& perks = *S::Perks::PerkManager::instance;
    for (const auto& perk : perks.perks) perks.AddPerk(perk);
    for (S::Perks::PerkButtonManager* button : perks.Buttons()) button->PurchasePerk();
    if (S::UIs::MainUIManager* hub = S::UIs::MainUIManager::instance) hub->ShowBuildUI();
    for (int i = 0; i < 3; ++i) platform::Engine::RunFrame(1.0f / 60);
}

void Finish(const std::string& dir) {
    platform::Engine::Reset();
    S::SaveSystem::data.reset();
    platform::Clock::UseReal();
    std::filesystem::remove_all(dir);
}

std::string TempDir(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// One frame of the main view with a full queue ticking, 60 cards re-testing their costs and module
// levels, and four perks counting down.
void BM_FabricationFrame(benchmark::State& state) {
    const std::string dir = TempDir("farholm-bench-fabrication-frame");
    StartBusyFabrication(dir);
    for (auto _ : state) {
        platform::Clock::Advance(1.0 / 60);
        platform::Engine::RunFrame(1.0f / 60);
    }
    Finish(dir);
}
BENCHMARK(BM_FabricationFrame)->Unit(benchmark::kMicrosecond);

// What a level-up costs the panel: every card destroyed and built again, and the frame that removes
// the old ones.
void BM_FabricationRebuildAfterLevelUp(benchmark::State& state) {
    const std::string dir = TempDir("farholm-bench-fabrication-rebuild");
    StartBusyFabrication(dir);
    FabricationManager& fabrication = *FabricationManager::instance;
    for (auto _ : state) {
        fabrication.BuildVisibleCatalog();
        fabrication.DisplayCategoryButtons();
        fabrication.BuildFabricationList(-1);
        platform::Engine::RunFrame(1.0f / 60);
    }
    Finish(dir);
}
BENCHMARK(BM_FabricationRebuildAfterLevelUp)->Unit(benchmark::kMicrosecond);

}  // namespace
