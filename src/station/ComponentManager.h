#pragma once

#include <vector>

#include "persistence/records/ModuleComponentData.h"
#include "persistence/records/ShipData.h"
#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts::StationComponents {

// The component records a module panel works on: at most one per attribute (module components) or
// per component type (ship components).
class ComponentManager : public platform::Component {
public:
    std::vector<ModuleComponentData> moduleComponents;
    std::vector<Ships::ShipComponentData> shipComponents;

    void AddModuleComponent(const ModuleComponentData& component);
    ModuleComponentData* GetModuleComponent(StationAttribyteTypes type);
    int GetModuleComponentLevel(StationAttribyteTypes type);

    void AddShipComponent(const Ships::ShipComponentData& component);
    Ships::ShipComponentData* GetShipComponent(Ships::ShipComponentType type);
    int GetShipComponentLevel(Ships::ShipComponentType type);
};

}  // namespace com::Kelmora::Farholm::Scripts::StationComponents
