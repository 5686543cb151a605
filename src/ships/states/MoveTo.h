#pragma once

#include "platform/core/Math.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// Flies the ship to the targetPos it had when the state started: it speeds up over the first half of
// the way, brakes hard within 80 units of the end, and on arrival hands the ship to the work of its
// kind. Worker drones aim 20 units along +x of the target so they stop beside the module they serve.
class MoveTo : public State {
public:
    using State::State;

    platform::Vector3 target{0, 0, 0};
    float turnSpeed = 1;
    float speed = 1;
    float totalDistance = 0;

    // Where a worker drone stops relative to the point it serves.
    static constexpr float kWorkerOffsetX = 20;

    void Start() override;
    void Execute() override;
    std::string GetStateName() const override { return "Moving to Target"; }

    // The point the ship actually flies to.
    platform::Vector3 AimPoint() const;

private:
    // Hands the ship to the work of its kind.
    void Arrive(Ships::Ship& s);
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
