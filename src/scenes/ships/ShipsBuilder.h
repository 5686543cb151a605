#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts {
class DroneControl;
class StationModule;
namespace Ships {
class Ship;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace scenes {

// The fleet service with its drone collection at the station, its visitor collection, the four drone
// templates and the dock layout of the drone control module.
void BuildShips(MainViewContext& ctx);

platform::Template<com::Kelmora::Farholm::Scripts::Ships::Ship> WorkerDroneTemplate();
platform::Template<com::Kelmora::Farholm::Scripts::Ships::Ship> MiningDroneTemplate();
platform::Template<com::Kelmora::Farholm::Scripts::Ships::Ship> CombatDroneTemplate();
platform::Template<com::Kelmora::Farholm::Scripts::Ships::Ship> SentryTemplate();

// The layout the fleet reads its docks from: an inactive copy of the station's drone control module, at
// `top` (where that module's top stands in the station's stack) raised by the drop the fleet takes off
// every dock, so the docks it reads are the live module's. Null without the station's template.
com::Kelmora::Farholm::Scripts::DroneControl* BuildDockLayout(platform::GameObject* parent,
                                                              const platform::Vector3& top);

}  // namespace scenes
