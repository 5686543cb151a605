#pragma once

#include "platform/core/Ref.h"
#include "ships/states/State.h"

namespace com::Kelmora::Farholm::Scripts {
class StationModule;
}
namespace platform {
class ParticleSystem;
}

namespace com::Kelmora::Farholm::Scripts::StateMachines {

// One frame of a worker drone circling the point it serves (its targetPos): manoeuvres of 0.5 to 1.5
// seconds that turn it at 60 degrees per second one way or the other about the vertical axis through
// that point, with a pause now and then, the side thruster firing for the way it turns. Building and
// repairing circle alike. Either thruster may be null.
void CircleStep(Ships::Ship& ship, float& timePassed, float& deltaSpeed, bool& isPaused,
                platform::ParticleSystem* leftThrust, platform::ParticleSystem* rightThrust);

// A worker drone circles its module while the module is being upgraded, then flies home.
class Orbit : public State {
public:
    using State::State;

    float timePassed = 0;
    float deltaSpeed = 0;
    bool isPaused = false;
    platform::Ref<StationModule> module;

    void Start() override;
    void Execute() override;
    std::string GetStateName() const override { return "Orbit"; }
};

}  // namespace com::Kelmora::Farholm::Scripts::StateMachines
