#include "ships/states/MoveTo.h"

#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "ships/Ship.h"
#include "ships/ShipManager.h"
#include "traffic/ShipIcon.h"
#include "ships/mining/Mining.h"
#include "ships/mining/MiningDrone.h"
#include "ships/states/Orbit.h"
#include "ships/states/StateMachine.h"
#include "ships/visitors/PassengerShip.h"
#include "ships/visitors/TransferGuests.h"
#include "ships/visitors/Visitor.h"
#include "ships/visitors/Wait.h"
#include "ships/worker/WorkerDrone.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

using platform::Vector3;

namespace {
constexpr float kArrivalRadius = 0.8f;
constexpr float kBrakingRange = 80;
constexpr float kLandingSpeed = 10.5f;
constexpr float kBrakePerFrame = 6.5f;
constexpr float kAcceleration = 2.5f;
constexpr float kFirstHalfBoost = 1.2f;
// A visitor back this close to its gate jumps out.
constexpr float kGateRadius = 60;
constexpr double kStaySeconds = 120;
}  // namespace

void MoveTo::Start() {
    Ships::Ship* s = ship();
    if (!s) return;
    target = s->targetPos;
    turnSpeed = s->turnSpeed;
    totalDistance = platform::Distance(target, s->transform()->position());
}

Vector3 MoveTo::AimPoint() const {
    if (dynamic_cast<Ships::WorkerDrone*>(ship())) return target + Vector3{kWorkerOffsetX, 0, 0};
    return target;
}

void MoveTo::Execute() {
    Ships::Ship* s = ship();
    if (!s || target == platform::vec3::zero) return;
    const float dt = platform::Time::deltaTime;
    platform::Transform& t = *s->transform();

    if (speed < s->maxSpeed) speed += kAcceleration * dt;
    const Vector3 aim = AimPoint();
    const Vector3 position = t.position();
    const Vector3 offset = aim - position;
    const float distance = platform::Magnitude(offset);
    const Vector3 direction = platform::Normalized(offset);
    // Only the mining drones' flights count as work; the others fly for free.
    if (dynamic_cast<Ships::MiningDrone*>(s)) Wear();

    if (distance > 0.5f * totalDistance) {
        if (speed < s->maxSpeed) speed += kFirstHalfBoost * dt;
    } else if (distance < kBrakingRange) {
        speed -= kBrakePerFrame;
        if (speed < kLandingSpeed) speed = kLandingSpeed;
    }

    if (distance > kArrivalRadius) {
        // Never past the aim point: a long frame would otherwise carry the ship across it and back
        // without ever coming within the arrival radius.
        const float step = std::min(speed * dt, distance);
        const Vector3 moved = position + direction * step;
        t.SetPosition(moved);
        // Facing its targetPos, then blended towards its heading; one world rotation set instead of two.
        const Vector3 facing = s->targetPos - moved;
        const platform::Quaternion from =
            platform::Magnitude(facing) < 1e-6f ? t.rotation() : platform::LookRotation(facing);
        t.SetRotation(platform::Slerp(from, platform::LookRotation(direction), dt * turnSpeed));
        return;
    }
    Arrive(*s);
}

void MoveTo::Arrive(Ships::Ship& s) {
    StateMachine* machine = stateMachine.get();
    if (!machine) return;
    if (dynamic_cast<Ships::MiningDrone*>(&s)) {
        Mining* work = machine->SetState<Mining>(&s);
        work->durabilityDecreaseModifier = 3;
        work->timer = 30;
    } else if (dynamic_cast<Ships::WorkerDrone*>(&s) && s.shipType == Ships::ShipType::WorkerDrone) {
        machine->SetState<Orbit>(&s);
    } else if (Ships::Visitor::IsVisitor(&s)) {
        if (platform::Distance(s.targetPos, s.homePos) < 1e-5f) {
            if (platform::Distance(s.transform()->position(), s.homePos) < kGateRadius) {
                s.Destroy();
                // At once: the icon lives on the map, which does not update while it is closed.
                if (ShipIcon* icon = Ships::ShipManager::GetShipIconById(s.shipId)) icon->Destroy();
            }
            return;
        }
        s.StopParticleSystems();
        s.timer = platform::Clock::Now().AddSeconds(kStaySeconds);
        if (dynamic_cast<Ships::PassengerShip*>(&s))
            machine->SetState<TransferGuests>(&s);
        else
            machine->SetState<Wait>(&s);
    }
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
