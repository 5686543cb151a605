#pragma once

#include "platform/core/GameObject.h"

namespace com::Kelmora::Farholm::Scripts::UIs {
class MainUIManager;
}

namespace scenes {

// What the MainView builders share while they put the scene together: the 3D world root, the
// user-interface canvas root, and the overlay's hub with the bar of buttons that open the panels.
// Each subsystem's builder adds its objects under these; a panel's builder hands its root to the hub's
// field for it and adds its button to the bar (AddNavButton).
struct MainViewContext {
    platform::GameObject* world = nullptr;   // station, ships, belt, gates
    platform::GameObject* canvas = nullptr;  // overlay and panels
    com::Kelmora::Farholm::Scripts::UIs::MainUIManager* hub = nullptr;
    platform::GameObject* navBar = nullptr;  // the overlay's row of panel buttons
};

}  // namespace scenes
