#pragma once

#include "platform/core/Component.h"

namespace com::Kelmora::Farholm::Scripts {

// A visitor's marker on the map. Once its ship has left, it is marked and removes itself.
class ShipIcon : public platform::Component {
public:
    int shipId = 0;
    bool toDestroy = false;

    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
