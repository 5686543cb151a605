#pragma once

#include "platform/core/GameObject.h"

namespace scenes {

// What the MainView builders share while they put the scene together: the 3D world root and the
// user-interface canvas root. Each subsystem's builder adds its objects under these.
struct MainViewContext {
    platform::GameObject* world = nullptr;   // station, ships, belt, gates
    platform::GameObject* canvas = nullptr;  // overlay and panels
};

}  // namespace scenes
