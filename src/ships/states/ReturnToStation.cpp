/*
 * Flies a drone in a straight line to its dock, wearing it on each Execute, and picks the next
 * state by the drone's kind once it is within kDockRadius.
 */
#include "ships/states/ReturnToStation.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ships/Ship.h"
#include "ships/mining/MiningDrone.h"
#include "ships/mining/UnloadHold.h"
#include "ships/states/Idle.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/WorkerDrone.h"
#include "station/SpaceStation.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

using platform::Vector3;

Vector3 ReturnToStation::Destination(const Ships::Ship& ship) {
    const SpaceStation* station = SpaceStation::instance;
    return ship.homePos + (station ? station->transform()->position() : platform::vec3::zero);
}

void ReturnToStation::Execute() {
    Ships::Ship* s = ship();
    if (!s) return;
    // A worn-out drone still flies home; the cleared flag makes UnloadHold send it to Idle instead
    // of back to Survey.
    if (Wear() <= 0) s->isActive = false;

    platform::Transform& t = *s->transform();
    const Vector3 destination = Destination(*s);
    const float distance = platform::Distance(t.position(), destination);
    if (distance > kDockRadius) {
        // Capped so that a long frame can't overshoot: at speed 100 a 0.1 s frame would cover 10
        // units, but with 7 left it moves 7.
        const float step = std::min(platform::Time::deltaTime * s->GetSpeed(), distance);
        // The direction is in world space, while LookAt keeps turning the ship's own axes.
        t.Translate(platform::Normalized(destination - t.position()) * step, platform::Space::World);
        t.LookAt(destination);
        return;
    }
    StateMachine* machine = stateMachine.get();
    if (!machine) return;
    if (dynamic_cast<Ships::MiningDrone*>(s))
        machine->SetState<UnloadHold>(s);
    else if (dynamic_cast<Ships::WorkerDrone*>(s))
        machine->SetState<Idle>(s);
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
