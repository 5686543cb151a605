#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace com::Kelmora::Farholm::Scripts {

// A scenery body (a comet) on a long ellipse whose near end passes the station. It moves a fixed angle
// per frame that grows as it nears its centre, so it lingers far out and sweeps fast past the station.
class OrbitMechanic : public platform::Component {
public:
    float orbitRatio = 5.5f;
    float incrementModifier = 50;
    platform::Ref<platform::GameObject> center;

    void Start() override;
    void Update() override;

    float semiMinor() const { return a; }
    float semiMajor() const { return b; }
    float angle() const { return increment; }
    const platform::Quaternion& tilt() const { return rotation; }

    // The point of the ellipse at angle `t` (radians), before the tilt.
    platform::Vector3 PointAt(float t) const;

private:
    float a = 0;
    float b = 0;
    float resolution = 0;
    int xRotation = 0;
    int yRotation = 0;
    float maxRad = 0;
    float increment = 0;
    platform::Quaternion rotation{1, 0, 0, 0};
};

}  // namespace com::Kelmora::Farholm::Scripts
