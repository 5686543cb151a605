#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/records/GlobalEnums.h"
#include "platform/clock/DateTime.h"

namespace com::Kelmora::Farholm::Scripts::StationComponents {

// One component of a module, with its level and assigned workers.
struct ModuleComponentData {
    StationAttribyteTypes attributeType = StationAttribyteTypes::Communications;
    StationModuleTypes moduleType = StationModuleTypes::CommandCenter;
    std::optional<std::string> title;
    std::optional<std::string> description;
    int32_t level = 0;
    int32_t moduleIndex = 0;
    int32_t assignedWorkers = 0;
    // x and y of the component's button in the module panel, then 0.
    std::optional<std::vector<float>> boxLocation;
    bool isLocked = false;

    bool operator==(const ModuleComponentData&) const = default;
};

// Declared by the save format but never created: the list that would hold it stays empty.
struct ConstructionItem {
    ConstructionTypes constructionType = ConstructionTypes::Module;
    int32_t index = 0;
    platform::DateTime completionTime;

    bool operator==(const ConstructionItem&) const = default;
};

}  // namespace com::Kelmora::Farholm::Scripts::StationComponents
