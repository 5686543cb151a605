#pragma once

// The late-game station the frame benchmarks play on: the late game of tests/saves, the same save
// the regression tests check and the codec benchmarks time, so every benchmark measures one station.
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "station/SpaceStation.h"
#include "support/RegressionSaves.h"

namespace benchsupport {

namespace S = com::Kelmora::Farholm::Scripts;

// The late game with every research topic done, a full stock and all seven modules at level 20. Its
// fleet, guests and expeditions are taken out: each benchmark brings the ones it measures. Returns
// the station's record so a benchmark can add its own extras before saving.
inline S::SpaceStationData& NewLateStation() {
    S::SaveSystem::data = testsupport::LateGameSave();
    S::Saves::SaveData& data = *S::SaveSystem::data;
    for (S::Research::ResearchItem& topic : *data.researchItems) {
        topic.IsUnlocked = true;
        topic.unlockTime.reset();
    }
    S::SpaceStationData& station = *S::SaveSystem::GetSelectedSpaceStationData();
    station.mineral = station.gas = station.organic = station.radioactive = 1e6;
    for (S::StationModuleData& module : *station.stationModules) {
        module.moduleLevel = 20;
        module.isLocked = false;
        module.structuralIntegrity = 100;
        module.upgradeCompleteTime.reset();
    }
    station.shipList.emplace();
    station.guests.emplace();
    station.currentExpeditions.emplace();
    station.completedExpeditions.emplace();
    data.nextShipId = 0;
    return station;
}

// Once the main view has made the modules' components: every one at level 20 with a worker on it.
inline void RaiseEveryComponent() {
    for (auto& module : *S::SaveSystem::GetSelectedSpaceStationData()->stationModules)
        if (module.components)
            for (auto& component : *module.components) {
                component.level = 20;
                component.assignedWorkers = 1;
            }
    S::SpaceStation::instance->dataChanged = true;
}

// One frame of the game at 60 Hz on the simulated clock, as the headless runner plays it. Out of line,
// so a profiler collects exactly the frames a benchmark times:
// valgrind --tool=callgrind --toggle-collect='benchsupport::PlayFrame()' build/bench/farholm_bench ...
[[gnu::noinline]] inline void PlayFrame() {
    platform::Clock::Advance(1.0 / 60);
    platform::Engine::RunFrame(1.0 / 60);
}

}  // namespace benchsupport
