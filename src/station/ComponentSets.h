#pragma once

#include <optional>
#include <span>

#include "persistence/records/GlobalEnums.h"
#include "persistence/records/ResearchEnums.h"

namespace com::Kelmora::Farholm::Scripts {

// One entry of a module kind's component set: what it contributes to, its texts, where its button sits
// in the module panel, and the research that opens it (none for the base components).
struct ComponentDefinition {
    StationAttribyteTypes attribute;
    const char* title;
    const char* description;
    float boxX;
    float boxY;
    std::optional<Research::ResearchTypes> research;
};

// The kind's components in panel order: base components first, then the research-gated ones. Empty for
// the drydock and for a value that is not a module kind.
std::span<const ComponentDefinition> ComponentSet(StationModuleTypes type);

}  // namespace com::Kelmora::Farholm::Scripts

namespace com::Kelmora::Farholm::Scripts::StationComponents {

struct ModuleComponentData;

// How many workers a component of its level takes: round(level / 2.5) + 1.
int GetMaxWorkers(const ModuleComponentData& component);

}  // namespace com::Kelmora::Farholm::Scripts::StationComponents
