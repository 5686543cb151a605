/*
 * Keeps a worker drone circling its targetPos while its module's upgrade is still running, then
 * sends it back to the dock. Orbit holds the timer, turn direction and pause flag, and passes them
 * by reference to CircleStep, which moves the drone by one frame and keeps nothing itself.
 */
#include "ships/states/Orbit.h"

#include "persistence/records/StationModuleData.h"
#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/util/Random.h"
#include "ships/Ship.h"
#include "ships/states/ReturnToStation.h"
#include "ships/states/StateMachine.h"
#include "ships/worker/WorkerDrone.h"
#include "station/SpaceStation.h"
#include "station/StationModule.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

namespace {
constexpr float kTurnRate = 60;  // degrees per second

void Fire(platform::ParticleSystem* on, platform::ParticleSystem* off) {
    if (on) on->Play();
    if (off) off->Stop(true);
}
}  // namespace

void CircleStep(Ships::Ship& ship, float& timePassed, float& deltaSpeed, bool& isPaused,
                platform::ParticleSystem* leftThrust, platform::ParticleSystem* rightThrust) {
    // Despite its name, timePassed counts down. It begins at 0 in Orbit, so the first frame
    // already draws a manoeuvre.
    if (timePassed <= 0) {
        timePassed = platform::Random::Range(0.5f, 1.5f);
        deltaSpeed = platform::Random::Range(0.0f, 1.0f) > 0.5f ? kTurnRate : -kTurnRate;
        isPaused = platform::Random::Range(0.0f, 1.0f) < 0.4f;
        if (deltaSpeed > 0)
            Fire(leftThrust, rightThrust);
        else
            Fire(rightThrust, leftThrust);
        // Runs after Fire, so that a pause also silences the thruster just started.
        if (isPaused) {
            if (leftThrust) leftThrust->Stop();
            if (rightThrust) rightThrust->Stop();
        }
    }
    if (!isPaused) {
        platform::Transform& t = *ship.transform();
        // At 60 degrees per second a 0.02 s frame turns the drone 1.2 degrees, keeping its
        // distance from targetPos; LookAt then faces it inwards again from its new place.
        t.RotateAround(ship.targetPos, platform::vec3::up, deltaSpeed * platform::Time::deltaTime);
        t.LookAt(ship.targetPos);
    }
    // Counted down during pauses too, otherwise a paused drone would never draw its next
    // manoeuvre.
    timePassed -= platform::Time::deltaTime;
}

void Orbit::Start() {
    // A module set before the start takes precedence over the ship's targetModule.
    if (module) return;
    if (Ships::Ship* s = ship()) module = s->targetModule;
}

void Orbit::Execute() {
    Ships::Ship* s = ship();
    StateMachine* machine = stateMachine.get();
    if (!s || !machine) return;
    // A module that is gone, or that the station no longer records, has no upgrade left to attend;
    // circling on would keep the drone away from every other job.
    const StationModule* m = module.get();
    const SpaceStation* station = SpaceStation::instance;
    const StationModuleData* record = m && station ? station->GetModuleData(m->moduleType) : nullptr;
    // A record without a completion time counts as no upgrade, so the drone leaves at once.
    const bool upgrading =
        record && record->upgradeCompleteTime && *record->upgradeCompleteTime > platform::Clock::Now();
    if (upgrading) {
        auto* worker = dynamic_cast<Ships::WorkerDrone*>(s);
        CircleStep(*s, timePassed, deltaSpeed, isPaused, worker ? worker->leftThrust.get() : nullptr,
                   worker ? worker->rightThrust.get() : nullptr);
        return;
    }
    machine->SetState<ReturnToStation>(s);
    s->isActive = false;
}

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
