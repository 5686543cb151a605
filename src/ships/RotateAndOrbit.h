#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts {

// A scenery spinner: turns about its own vertical axis, and, with a target, also about the world axis
// that points at the target.
class RotateAndOrbit : public platform::Component {
public:
    float rotationSpeed = 0;  // degrees per second
    float orbitDegrees = 0;   // degrees per frame
    platform::Ref<platform::GameObject> targetToOrbit;

    void Update() override;
};

}  // namespace com::Kelmora::Farholm::Scripts
