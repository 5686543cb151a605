#pragma once

#include "persistence/records/GlobalEnums.h"
#include "platform/core/Template.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts {
class StationModule;
namespace StationComponents {
class ModuleComponent;
}
namespace UIs {
class ModuleUpgrade;
}
}  // namespace com::Kelmora::Farholm::Scripts

namespace scenes {

// The station object with its structure and the seven module templates.
void BuildStation(MainViewContext& ctx);

// The template of one module kind: its models, bottom connection, look-at point, damage smoke and
// damage panel with the repair request.
platform::Template<com::Kelmora::Farholm::Scripts::StationModule> ModuleTemplate(StationModuleTypes type);

// The module upgrade panel, hidden until something opens it for a module kind.
void BuildModuleUpgradePanel(MainViewContext& ctx);

// One component button of the module upgrade panel.
platform::Template<com::Kelmora::Farholm::Scripts::StationComponents::ModuleComponent>
ModuleComponentTemplate();

}  // namespace scenes
