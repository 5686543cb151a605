#pragma once

#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts {

// A visitor's marker on the map. Once its ship has left, it is marked and removes itself, or is
// removed at once.
class ShipIcon : public platform::Component {
public:
    int shipId = 0;
    bool toDestroy = false;

    void Update() override;
    void Destroy();
};

}  // namespace com::Kelmora::Farholm::Scripts
