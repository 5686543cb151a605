#pragma once

// The late-game station the frame benchmarks play on, built as a save record through the game's own
// records so every benchmark measures the same station.
#include "persistence/SaveSystem.h"
#include "persistence/records/SaveData.h"
#include "persistence/records/SpaceStationData.h"
#include "persistence/records/StationModuleData.h"
#include "station/SpaceStation.h"

namespace benchsupport {

namespace S = com::Kelmora::Farholm::Scripts;

// A new save with every research topic done, one station with a full stock and all seven modules at
// level 20. Returns the station's record so a benchmark can add its own extras before saving.
inline S::SpaceStationData& NewLateStation() {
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
        S::StationModuleData& module =
            station.stationModules->emplace_back(static_cast<StationModuleTypes>(kind));
        module.moduleLevel = 20;
        module.isLocked = false;
    }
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

}  // namespace benchsupport
