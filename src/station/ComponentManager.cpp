/*
 * Keeps two lists of component records and searches each by its key: the attribute for module
 * components, the component type for ship components. The add methods store a copy only when the
 * lookup finds no such key, so keys stay unique as long as records enter through them.
 */
#include "station/ComponentManager.h"

#include <algorithm>

namespace com::Kelmora::Farholm::Scripts::StationComponents {

// A second record with the same attribute is ignored and the first stays as it is; changes to it
// go through the pointer from GetModuleComponent.
void ComponentManager::AddModuleComponent(const ModuleComponentData& component) {
    if (!GetModuleComponent(component.attributeType)) moduleComponents.push_back(component);
}

// The pointer leads into the vector, so an add that makes the vector grow leaves it dangling. Look
// the record up again after adding.
ModuleComponentData* ComponentManager::GetModuleComponent(StationAttribyteTypes type) {
    auto it = std::find_if(moduleComponents.begin(), moduleComponents.end(),
                           [type](const ModuleComponentData& c) { return c.attributeType == type; });
    return it == moduleComponents.end() ? nullptr : &*it;
}

// A missing component and one at level 0 both give 0; only GetModuleComponent tells them apart.
int ComponentManager::GetModuleComponentLevel(StationAttribyteTypes type) {
    const ModuleComponentData* c = GetModuleComponent(type);
    return c ? c->level : 0;
}

void ComponentManager::AddShipComponent(const Ships::ShipComponentData& component) {
    if (!GetShipComponent(component.componentType)) shipComponents.push_back(component);
}

Ships::ShipComponentData* ComponentManager::GetShipComponent(Ships::ShipComponentType type) {
    auto it = std::find_if(shipComponents.begin(), shipComponents.end(),
                           [type](const Ships::ShipComponentData& c) { return c.componentType == type; });
    return it == shipComponents.end() ? nullptr : &*it;
}

int ComponentManager::GetShipComponentLevel(Ships::ShipComponentType type) {
    const Ships::ShipComponentData* c = GetShipComponent(type);
    return c ? c->level : 0;
}

}  // namespace com::Kelmora::Farholm::Scripts::StationComponents
