#include "ships/states/RotateTo.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/util/Random.h"
#include "ships/Ship.h"
#include "ships/states/MoveTo.h"
#include "ships/states/StateMachine.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

using platform::Vector3;

namespace {
constexpr float kHeadingTolerance = 0.01f;
}

void RotateTo::Execute() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    if (!s || !machine) return;
    platform::Transform& t = *s->transform();

    if (rot == platform::vec3::zero) {
        const Vector3 position = t.position();
        const Vector3 v = s->targetPos - position;
        if (platform::Normalized(t.forward()) == platform::Normalized(v)) machine->SetState<MoveTo>(s);
        rot = platform::RotateTowards(position, v, s->maxSpeed, 0) * (0.2f * platform::Time::deltaTime);
        t.Rotate(rot);
        target = platform::Normalized(s->targetPos - t.position());
        deltaY = platform::Random::Range(0, 2) == 1 ? -0.2f : 0.2f;
        return;
    }

    t.Rotate(Vector3{0, deltaY, 0});
    turned_ += std::fabs(deltaY);
    // A heading whose x can never come within the tolerance (a ship pitched steeply) would spin for
    // ever; after a full turn the flight takes over, and MoveTo turns the ship onto the target itself.
    if (std::fabs(t.forward().x - target.x) < kHeadingTolerance || turned_ >= 360)
        machine->SetState<MoveTo>(s);
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
