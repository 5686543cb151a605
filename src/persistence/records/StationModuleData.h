/*
 * Describes one station module as a plain value whose place vectors, upgrade time and component
 * list may each be null. Both constructors leave it locked and at level 0.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "persistence/records/GlobalEnums.h"
#include "persistence/records/ModuleComponentData.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts {

// One module of the station.
struct StationModuleData {
    int32_t moduleLevel = 0;  // 0: ordered, not built yet
    std::optional<std::vector<float>> topLocation;
    std::optional<std::vector<float>> bottomLocation;
    std::optional<std::vector<float>> position;
    std::optional<std::vector<float>> rotation;
    int32_t moduleType = 0;  // a StationModuleTypes value, stored as a plain int
    float buildTimeRemaining = 0;
    float structuralIntegrity = 100;
    std::optional<platform::DateTime> upgradeCompleteTime;
    std::optional<std::vector<StationComponents::ModuleComponentData>> components;
    bool isLocked = true;

    StationModuleData() = default;
    // Being explicit, it keeps an enum value from turning into a module unasked. std::in_place
    // engages the optional with an empty vector, whereas default construction leaves components
    // null.
    explicit StationModuleData(StationModuleTypes type)
        : moduleType(static_cast<int32_t>(type)), components(std::in_place) {}

    bool operator==(const StationModuleData&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts
