#pragma once

#include "platform/core/GameObject.h"
#include "scenes/MainViewContext.h"

namespace com::Kelmora::Farholm::Scripts::UIs {
class DroneUIManager;
}

namespace scenes {

// The drone panel with its purchase sheet, under the canvas and hidden; the hub opens it from the
// overlay's bar.
void BuildDronePanel(MainViewContext& ctx);

// The panel alone under `parent`, hidden, for the main view and for tests.
com::Kelmora::Farholm::Scripts::UIs::DroneUIManager* MakeDronePanel(platform::GameObject* parent);

}  // namespace scenes
