/*
 * Moves a body along a randomly sized and tilted ellipse. Start must run before Update, because
 * until maxRad is set the step is 0.
 */
#include "ships/OrbitMechanic.h"

#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/util/Random.h"

namespace com::Kelmora::Farholm::Scripts {

using platform::Vector3;

void OrbitMechanic::Start() {
    maxRad = 2 * std::numbers::pi_v<float>;
    xRotation = platform::Random::Range(0, 360);
    yRotation = platform::Random::Range(0, 360);
    a = static_cast<float>(platform::Random::Range(800, 2000));
    b = orbitRatio * a;
    rotation = platform::Euler(static_cast<float>(xRotation), static_cast<float>(yRotation), 0);
    (void)resolution;
}

// The shift of 0.98 b makes z run from -0.02 b to 1.98 b, so the origin lies just inside the near
// end.
Vector3 OrbitMechanic::PointAt(float t) const { return {a * std::cos(t), 0, 0.98f * b + b * std::sin(t)}; }

void OrbitMechanic::Update() {
    float step = 0;
    if (const platform::GameObject* c = center.get()) {
        float d = platform::Distance(c->transform.position(), transform()->position());
        // Avoids dividing by zero when the body sits exactly on its centre.
        if (d == 0) d = 100;
        step = maxRad / (d * incrementModifier);
    }
    increment += step;
    transform()->SetPosition(rotation * PointAt(increment));
}

}  // namespace com::Kelmora::Farholm::Scripts
