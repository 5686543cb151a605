#pragma once

#include "persistence/records/GlobalEnums.h"
#include "platform/core/GameObject.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts::UIs {
class StationModuleBase;
}

namespace scenes {

// The module kinds' own panels in one screen with a tab per kind, opened from the overlay's bar.
void BuildModulePanels(MainViewContext& ctx);

// The panel of one module kind filling `parent`, hidden until its tab shows it.
com::Kelmora::Farholm::Scripts::UIs::StationModuleBase* MakeModulePanel(platform::GameObject* parent,
                                                                      StationModuleTypes type);

}  // namespace scenes
