#include "ships/RotateAndOrbit.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace com::Kelmora::Farholm::Scripts {

using platform::Vector3;

void RotateAndOrbit::Update() {
    platform::Transform& t = *transform();
    t.Rotate(Vector3{0, rotationSpeed * platform::Time::deltaTime, 0});
    if (const platform::GameObject* target = targetToOrbit.get()) {
        const Vector3 axis = target->transform.position();
        // A target at the world's origin gives no axis to turn about.
        if (axis != platform::vec3::zero) t.Rotate(axis, orbitDegrees, platform::Space::World);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts
